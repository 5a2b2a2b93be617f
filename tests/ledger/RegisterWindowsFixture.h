#pragma once
// The register windows (accounting units with their type choice, partners, the tax-number
// conversion) beside the record windows, on the demo database; a second user is a second
// attachment of the same database.
#include "ledger/registers/frmPartneri.h"
#include "ledger/registers/frmTransDIC.h"
#include "ledger/registers/frmUcKod.h"
#include "ledger/registers/frmUJ.h"
#include "ledger/widgets/frmNoWaitMsg.h"
#include "platform/ui/StringGrid.h"
#include "tests/ledger/DocumentWindowsFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QLabel>
#include <QHeaderView>

namespace kvtest {

// The named parts of the window keep the desktop's own background.
inline void expectDesktopColours(const QWidget &window, std::initializer_list<const char *> parts)
{
    for (const char *name : parts) {
        const auto *part = window.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(part, nullptr) << name;
        EXPECT_FALSE(part->autoFillBackground()) << name;
        EXPECT_EQ(part->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window)) << name;
    }
}

// Every shown column of the grid is wider than its texts, save the last, which takes the room
// the others leave: together they fill the grid.
inline void expectColumnsReadWhole(const kv::StringGrid &grid)
{
    int sum = 0;
    int last = -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.ColWidth(c) > 0) {
            sum += grid.ColWidth(c);
            last = c;
        }
    for (int c = 0; c < grid.ColCount(); ++c)
        for (int r = 0; r < grid.RowCount() && grid.ColWidth(c) > 0; ++r)
            EXPECT_GT(grid.ColWidth(c), grid.fontMetrics().horizontalAdvance(grid.Cell(c, r)))
                << grid.Header(c).toStdString() << ": " << grid.Cell(c, r).toStdString();
    EXPECT_GE(last, 0);
    EXPECT_GE(sum, grid.viewport()->width()) << "the columns fill the grid";
}

class RegisterWindowsTest : public DocumentWindowsTest {
protected:
    void SetUp() override
    {
        folder.useDemoDatabase();
        DocumentWindowsTest::SetUp();
        if (HasFatalFailure())
            return;
        frmUJ = new TfrmUJ(IBDB, TR_Def);
        _frmUcKod = new T_frmUcKod(IBDB, TR_Def);
        _frmPartneri = new T_frmPartneri(IBDB, TR_Def);
        _frmTransDIC = new T_frmTransDIC(IBDB, TR_Def);
    }

    void TearDown() override
    {
        delete _frmTransDIC;
        delete _frmPartneri;
        delete _frmUcKod;
        delete frmUJ;
        DocumentWindowsTest::TearDown();
    }

    // A second user of the database.
    std::unique_ptr<db::Database> other() { return kvtest::connect(folder.databasePath()); }

    // The short message "Data byla uložena", closed as its timer would.
    static void saved(DialogScript &dialogs)
    {
        dialogs.modal<T_frmNoWaitMsg>([](T_frmNoWaitMsg &w) {
            EXPECT_EQ(kvtest::child<QLabel>(&w, "pnlMessage")->text(), QStringLiteral("Data byla uložena"));
            w.Timer1Timer();
        });
    }

    // Every commit is refused while the condition holds (a commit trigger of the database).
    void refuseCommitsWhile(const QString &condition)
    {
        exec(QStringLiteral("create exception kv_odmitnuto 'Potvrzení odmítnuto.'"));
        exec(QStringLiteral("create trigger kv_odmitnuti on transaction commit as begin if (") + condition
             + QStringLiteral(") then exception kv_odmitnuto; end"));
    }

    // The rows as another user reads them: only what is committed.
    QStringList storedRows(const QString &sql)
    {
        auto b = other();
        db::Query q(b.get(), b->DefaultTransaction());
        return rowsOf(q, sql);
    }

    // The rows of a query, each as its columns' texts joined with '|'.
    QStringList rows(const QString &sql)
    {
        db::Query q(IBDB, TR_Def);
        return rowsOf(q, sql);
    }

private:
    static QStringList rowsOf(db::Query &q, const QString &sql)
    {
        q.SetSQL(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (int f = 0; f < q.FieldCount(); ++f)
                r << (q.Fields(f).IsNull() ? QStringLiteral("<null>") : q.Fields(f).AsString());
            out << r.join(u'|');
        }
        return out;
    }
};

} // namespace kvtest
