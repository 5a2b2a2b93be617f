// Two users of one database editing the same cash document: the later save never overwrites
// what the other committed meanwhile.
#include "test_mainwindow_support.h"

#include "ledger/documents/frmDoklad.h"
#include "ledger/widgets/uRecordEdits.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace mainwindowtest {
namespace {

using RecordConflicts = MainWindowTest;

TEST_F(RecordConflicts, DocumentChangedByAnotherUserMeanwhileIsNotOverwritten)
{
    auto other = kvtest::connect(folder.databasePath());
    const QString before = kvtest::scalar(*other, QStringLiteral("select dok_sum || '|' || dok_why from t_doklady where dok_gid = 3"));
    int row = -1;
    for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
        if (mainwin::stgData(main)->Cell(9, r) == QStringLiteral("3"))
            row = r;
    ASSERT_GE(row, 0);
    mainwin::stgData(main)->SetRow(row);

    kvtest::DialogScript dialogs;
    bool stayedOpen = false;
    QString kept;
    dialogs
        .modal<T_frmDoklad>([&](T_frmDoklad &w) {
            // The other user changes the document and commits while this window is open.
            kvtest::exec(*other, QStringLiteral("update t_doklady set dok_sum = 500, dok_why = 'Jinak' where dok_gid = 3"));
            kvtest::child<records::CalcEdit>(&w, "rceCenaSD")->setText(QStringLiteral("999"));
            kvtest::child<QPlainTextEdit>(&w, "memPoz")->setPlainText(QStringLiteral("Moje úprava"));
            w.reject(); // Yes: refused
            stayedOpen = w.isVisible();
            kept = kvtest::child<records::CalcEdit>(&w, "rceCenaSD")->text() + u'|' + kvtest::child<QPlainTextEdit>(&w, "memPoz")->toPlainText();
            w.reject(); // No: closes without saving
        })
        .yes()
        .no();
    main->btnEditClick();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, QStringLiteral("999|Moje úprava"));
    EXPECT_TRUE(dialogs.texts().join(u'\n').contains(QStringLiteral("Doklad mezitím změnil jiný uživatel"))) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select dok_sum || '|' || dok_why from t_doklady where dok_gid = 3")),
              QStringLiteral("500.00|Jinak"));
    EXPECT_NE(before, QStringLiteral("500.00|Jinak"));

    // Opened again, it shows the other user's change and saves over it normally.
    for (int r = 0; r < mainwin::stgData(main)->RowCount(); ++r)
        if (mainwin::stgData(main)->Cell(9, r) == QStringLiteral("3"))
            mainwin::stgData(main)->SetRow(r);
    dialogs
        .modal<T_frmDoklad>([&](T_frmDoklad &w) {
            kvtest::child<QPlainTextEdit>(&w, "memPoz")->setPlainText(QStringLiteral("Druhý pokus"));
            w.reject();
        })
        .yes();
    main->btnEditClick();
    EXPECT_EQ(kvtest::scalar(*other, QStringLiteral("select dok_sum || '|' || dok_why from t_doklady where dok_gid = 3")),
              QStringLiteral("500.00|Druhý pokus"));
}

} // namespace
} // namespace mainwindowtest
