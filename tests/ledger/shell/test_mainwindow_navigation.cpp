// Moving through periods and modules of the main window with the keys, the period tabs, the
// year items and the module tabs, on a real database; and the end of the run on a data error.
#include "test_mainwindow_support.h"

#include "ledger/core/uGlobal.h"
#include "tests/support/Processes.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using mainwindowtest::MainWindowTest;

// The window shown and active, so its menu shortcuts answer real key presses.
class MainWindowKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, kvtest::GenerousWaitMs));
    }

    void key(int number, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main, Qt::Key(Qt::Key_F1 + number - 1), modifiers);
    }
};

TEST_F(MainWindowKeysTest, MonthKeysLoadTheirMonthOfTheSameYear)
{
    const int documents[13] = {0, /*Jan*/ 0, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    QSignalSpy periodChanges(mainwin::tbcMain(main), &kv::TabStrip::currentChanged);
    for (int month = 12; month >= 1; --month) {
        key(month);
        EXPECT_EQ(CurrentMonth, month);
        EXPECT_EQ(mainwin::tbcMain(main)->currentIndex(), month);
        EXPECT_EQ(CurrentYear, QStringLiteral("2024"));
        EXPECT_EQ(ListRecordCount, documents[month]) << month;
    }
    EXPECT_EQ(periodChanges.count(), 0); // the items select their tab without its handler

    // The same keys on the issued invoices: February holds the one without a partner.
    key(2, Qt::ControlModifier);
    key(2);
    ASSERT_EQ(ListRecordCount, 1);
    EXPECT_EQ(mainwin::stgData(main)->Cell(3, 0), QStringLiteral("FV0004"));
    EXPECT_EQ(mainwin::stgData(main)->Cell(5, 0), QString());
}

TEST_F(MainWindowKeysTest, YearTabsAndYearItemsMoveToTheNeighbouringYear)
{
    key(1); // January 2024
    mainwin::tbcMain(main)->setCurrentIndex(0);
    EXPECT_EQ(CurrentMonth, 12);
    EXPECT_EQ(CurrentYear, QStringLiteral("2023"));
    EXPECT_EQ(mainwin::tbcMain(main)->currentIndex(), 12);
    EXPECT_EQ(mainwin::tbcMain(main)->tabText(0), QStringLiteral("2022"));
    EXPECT_EQ(mainwin::tbcMain(main)->tabText(13), QStringLiteral("2024"));
    EXPECT_EQ(item("mnuLast")->text(), QStringLiteral("2022"));
    EXPECT_EQ(item("mnuNext")->text(), QStringLiteral("2024"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral(".: Kvora: Jednotka za rok: 2023 :."));
    ASSERT_EQ(ListRecordCount, 1);
    EXPECT_EQ(mainwin::stgData(main)->Cell(2, 0), QStringLiteral("PPD0009"));

    mainwin::tbcMain(main)->setCurrentIndex(13);
    EXPECT_EQ(CurrentMonth, 1);
    EXPECT_EQ(CurrentYear, QStringLiteral("2024"));
    EXPECT_EQ(mainwin::tbcMain(main)->currentIndex(), 1);
    EXPECT_EQ(mainwin::tbcMain(main)->tabText(0), QStringLiteral("2023"));
    EXPECT_EQ(mainwin::tbcMain(main)->tabText(13), QStringLiteral("2025"));
    EXPECT_EQ(ListRecordCount, 0);

    // The previous-year item on the issued invoices lists December's issued invoices.
    key(2, Qt::ControlModifier);
    item("mnuLast")->trigger();
    EXPECT_EQ(CurrentYear, QStringLiteral("2023"));
    EXPECT_EQ(CurrentMonth, 12);
    ASSERT_EQ(ListRecordCount, 1);
    EXPECT_EQ(mainwin::stgData(main)->Cell(3, 0), QStringLiteral("FV0005"));
    item("mnuNext")->trigger();
    EXPECT_EQ(CurrentYear, QStringLiteral("2024"));
    EXPECT_EQ(CurrentMonth, 1);
    EXPECT_EQ(mainwin::tbcMain(main)->tabText(13), QStringLiteral("2025"));
    EXPECT_EQ(item("mnuNext")->text(), QStringLiteral("2025"));

    // The non-cash list does not depend on the period: a year change keeps it as it is.
    key(6, Qt::ControlModifier);
    ASSERT_EQ(ListRecordCount, 5);
    mainwin::tbcMain(main)->setCurrentIndex(13);
    EXPECT_EQ(CurrentYear, QStringLiteral("2025"));
    EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), 5);
    EXPECT_EQ(mainwin::stgData(main)->ColCount(), 5);
    EXPECT_EQ(ListRecordCount, 5);
}

TEST_F(MainWindowKeysTest, ModuleKeysSwitchListsAndLeaveTheCopyButtonTabClicksSetIt)
{
    const int columns[6] = {18, 18, 18, 9, 9, 5};
    QSignalSpy moduleChanges(mainwin::tbcDoklady(main), &kv::TabStrip::currentChanged);
    mainwin::button(main, "btnCopy")->setEnabled(true);
    for (int module : {4, 5, 6, 2, 3, 1}) {
        key(module, Qt::ControlModifier);
        EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), module - 1);
        EXPECT_EQ(mainwin::stgData(main)->ColCount(), columns[module - 1]) << module;
        EXPECT_TRUE(mainwin::button(main, "btnCopy")->isEnabled()) << module;
        EXPECT_EQ(CurrentMonth, 3);
    }
    mainwin::button(main, "btnCopy")->setEnabled(false);
    key(2, Qt::ControlModifier);
    EXPECT_FALSE(mainwin::button(main, "btnCopy")->isEnabled());
    EXPECT_EQ(moduleChanges.count(), 0);

    // A click on a tab: copying is offered on the documents and invoices only.
    for (int tab : {3, 0, 4, 2, 5, 1}) {
        QTest::mouseClick(mainwin::tbcDoklady(main), Qt::LeftButton, {}, mainwin::tbcDoklady(main)->tabRect(tab).center());
        EXPECT_EQ(mainwin::tbcDoklady(main)->currentIndex(), tab);
        EXPECT_EQ(mainwin::stgData(main)->ColCount(), columns[tab]);
        EXPECT_EQ(mainwin::button(main, "btnCopy")->isEnabled(), tab <= 2) << tab;
    }
}

TEST_F(MainWindowKeysTest, AListThatCannotBeReadEndsTheRunWithTheDataErrorMessage)
{
    exec(QStringLiteral("drop table t_neptypdok"));
    kvtest::DialogScript dialogs;
    key(6, Qt::ControlModifier);
    EXPECT_EQ(dialogs.texts(), QStringList{DataErrorText()});
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->IBDB->Connected());
}

TEST_F(MainWindowKeysTest, ResizeLayoutOfTheStripsAndButtons)
{
    for (int w : {1000, 1407}) {
        main->resize(w, 700);
        QCoreApplication::processEvents();
        ASSERT_EQ(main->width(), w);
        EXPECT_EQ(mainwin::tbcMain(main)->tabWidth(), w / 7 - 5);
        // The six module tabs share one row, each text whole inside its tab.
        const kv::TabStrip *modules = mainwin::tbcDoklady(main);
        EXPECT_EQ(modules->rowCount(), 1);
        for (int i = 0; i < modules->count(); ++i)
            EXPECT_LT(modules->fontMetrics().horizontalAdvance(modules->tabText(i)), modules->tabRect(i).width())
                << modules->tabText(i).toStdString();
        EXPECT_EQ(mainwin::tbcMain(main)->rowCount(), 2); // seven periods a row
        EXPECT_EQ(mainwin::tbcMain(main)->tabRect(7).left(), 0);
        QPushButton *buttons[] = {mainwin::button(main, "btnNew"), mainwin::button(main, "btnEdit"), mainwin::button(main, "btnCopy"), mainwin::button(main, "btnDel"), mainwin::button(main, "btnReg")};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(buttons[i]->x(), i == 0 ? 5 : i * (w / 5)) << i;
            EXPECT_EQ(buttons[i]->width(), w / 5 - 20) << i;
        }
    }
}

} // namespace
