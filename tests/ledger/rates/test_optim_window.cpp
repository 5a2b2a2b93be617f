/*
 * Drives the rate-optimisation window through its widgets and public handlers, and checks what its
 * grid, result list, boxes and dialog log hold while it is shown. Each test but one writes the
 * rate matrix to internet/kursy.txt in the fixture's folder before showing, because the window
 * loads that file each time it is shown. The missing-file test sets the grid directly with SetGrid
 * and expects an error box instead. Results() and ResultLines() are read only after a search
 * button or a grid click has run, and every check runs inside the callback passed to show.
 */
#include "ledger/rates/frmOptim.h"

#include "tests/ledger/LedgerFolderFixture.h"
#include "tests/ledger/rates/RateMatrix.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// A reference, so the unreadable-rate test copies it into its own QByteArray before editing and
// the shared bytes stay as they are.
const QByteArray &kRates = kvtest::RateMatrixFile;

class OptimWindowTest : public kvtest::LedgerFolderTest {
protected:
    // Shows the window and runs `work` on it while it is up; the window is closed afterwards.
    void show(T_frmOptim &w, kvtest::DialogScript &dialogs, const std::function<void(T_frmOptim &)> &work)
    {
        showModal<T_frmOptim>(w, dialogs, [&work](T_frmOptim &shown) {
            work(shown);
            // Rejecting ends the modal showing, so control returns to the test once work has run.
            shown.reject();
        });
    }
};

} // namespace

TEST_F(OptimWindowTest, LoadsTheRatesAtEveryShowingAndListsTheChainsOfAllPairs)
{
    folder.writeFile(QStringLiteral("internet/kursy.txt"), kRates);
    T_frmOptim w;
    kvtest::DialogScript dialogs;
    show(w, dialogs, [](T_frmOptim &w) {
        auto *grid = kvtest::child<QTableWidget>(&w, "stgKursy");
        // Row 0 holds the currency codes as titles and cannot be edited, while the rate cells
        // below it can be.
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("JPY"));
        EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("100"));
        EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable) << "titles are fixed";
        EXPECT_TRUE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);

        kvtest::child<QSpinBox>(&w, "speSteps")->setValue(3);
        QTest::mouseClick(kvtest::child<QPushButton>(&w, "btnAA"), Qt::LeftButton);
        const auto &results = w.Results();
        // 30 pairs, 4 x 3 chains each.
        ASSERT_EQ(results.size(), 30u * 12u);
        // This passes only if the label's maximum equals the efficiency of the last result.
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "lblEff")->text(),
                  QStringLiteral("Max efektivita: ") + chains::FormatGeneral(results.back().efficiency));
        // 360 = 30 × 12, one text line per result, so the last row of the list model has index
        // 359.
        EXPECT_EQ(w.ResultLines().size(), 360);

        // A click on a line shows its chain.
        auto *list = kvtest::child<QListView>(&w, "lbxResults");
        const QModelIndex last = list->model()->index(359, 0);
        // Scrolling first brings the row into view, so visualRect gives a point inside the
        // viewport for the click.
        list->scrollTo(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        // section(u' ', 2) drops the first two space-separated fields and keeps the rest of the
        // line, which is what the chain box must show.
        EXPECT_EQ(kvtest::child<QLineEdit>(&w, "lblWay")->text(), w.ResultLines().last().section(u' ', 2));
    });
    // The window itself counts as one shown dialog, so any further message fails the check, and
    // the joined texts name it.
    EXPECT_TRUE(dialogs.shown().size() == 1) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(OptimWindowTest, AClickOnARateAnalysesThatPairAndTheBoxesFollow)
{
    folder.writeFile(QStringLiteral("internet/kursy.txt"), kRates);
    T_frmOptim w;
    kvtest::DialogScript dialogs;
    show(w, dialogs, [](T_frmOptim &w) {
        w.stgKursyClick(4, 1); // row GBP, column USD: from GBP to USD
        EXPECT_EQ(kvtest::child<QComboBox>(&w, "cbxSource")->currentText(), QStringLiteral("GBP"));
        EXPECT_EQ(kvtest::child<QComboBox>(&w, "cbxDest")->currentText(), QStringLiteral("USD"));
        ASSERT_EQ(w.Results().size(), 4u);
        for (const chains::ChainResult &r : w.Results())
            EXPECT_TRUE(r.source == 4 && r.target == 1);

        // The diagonal and the titles start nothing; nor do two equal boxes.
        w.stgKursyClick(3, 3);
        w.stgKursyClick(0, 2);
        kvtest::child<QComboBox>(&w, "cbxDest")->setCurrentIndex(3);
        w.btnAXClick();
        // Still four: none of the three ignored actions replaced the GBP to USD results.
        EXPECT_EQ(w.Results().size(), 4u);
    });
}

TEST_F(OptimWindowTest, AMissingFileIsReportedAndTheGridKeepsItsRates)
{
    T_frmOptim w;
    // Carriage returns are removed before parsing, so the grid set here matches what the window
    // would read from the file.
    chains::RateGrid grid = chains::ParseRateFile(QString::fromLatin1(kRates).remove(u'\r'));
    w.SetGrid(grid);
    kvtest::DialogScript dialogs;
    // The load that fails when the window is shown must leave this grid as it was set.
    show(w, dialogs, [&](T_frmOptim &w) { EXPECT_EQ(w.Grid().cells, grid.cells); });
    ASSERT_EQ(dialogs.shown().size(), 2); // the window, then the error while it is shown
    const kv::ShownDialog &error = dialogs.shown()[1];
    EXPECT_EQ(error.kind, kv::MsgKind::Error);
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Kurzy nelze načíst: soubor "))) << error.text.toStdString();
    // Only the start and the end are checked because the middle of the text holds the folder's
    // path, which changes from run to run.
    EXPECT_TRUE(error.text.endsWith(QStringLiteral("internet/kursy.txt nelze otevřít.")));
}

TEST_F(OptimWindowTest, AnUnreadableRateIsReportedOnceAfterTheSearch)
{
    QByteArray broken = kRates;
    // A single rate becomes "?", and the rest of the matrix stays readable.
    broken.replace("1,087;162,5", "1,087;?");
    folder.writeFile(QStringLiteral("internet/kursy.txt"), broken);
    T_frmOptim w;
    kvtest::DialogScript dialogs;
    show(w, dialogs, [](T_frmOptim &w) {
        kvtest::child<QSpinBox>(&w, "speSteps")->setValue(4);
        w.btnAAClick();
        EXPECT_FALSE(w.Results().empty());
    });
    QStringList warnings;
    for (const kv::ShownDialog &d : dialogs.shown())
        if (d.kind == kv::MsgKind::Warning)
            warnings << d.text;
    // A four-step search can pass the broken pair many times, yet exactly one warning is expected.
    ASSERT_EQ(warnings.size(), 1) << dialogs.texts().join(u'|').toStdString();
    // The warning names the unreadable pair after a colon and a line break.
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral(":\nEUR -> JPY"))) << warnings[0].toStdString();
}
