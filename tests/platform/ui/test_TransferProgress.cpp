/*
 * Checks that kv::TransferProgress keeps its QProgressDialog hidden on an early step and shows it
 * on a later step, once the transfer has run long enough. Update returns whether the transfer may
 * go on. Pressing the dialog's Storno button makes the next Update return false and sets
 * Cancelled.
 */
#include "platform/ui/TransferProgress.h"
#include "tests/support/Processes.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TransferProgress, AppearsOnlyForALongTransferAndStornoStopsIt)
{
    QWidget owner;
    owner.show();
    kv::TransferProgress progress(&owner, QStringLiteral("Stahování kurzů"));
    QProgressDialog &dialog = progress.Dialog();

    EXPECT_TRUE(progress.Update(0, 0));
    EXPECT_FALSE(dialog.isVisible()); // a short transfer shows nothing

    // Once the transfer has run for half a second, its next step shows the window.
    bool going = true;
    // waitUntil retries the step until the window shows or Update says stop; going records which
    // of the two ended the wait.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        going = progress.Update(10 * 1024, 40 * 1024);
        return dialog.isVisible() || !going;
    }));
    EXPECT_TRUE(going);
    ASSERT_TRUE(dialog.isVisible());
    // 10 * 1024 bytes out of 40 * 1024 gives 10, not 25, so the bar counts kilobytes rather than
    // percent.
    EXPECT_EQ(dialog.value(), 10);
    EXPECT_TRUE(dialog.labelText().contains(QStringLiteral("10 kB")));

    auto *storno = dialog.findChild<QPushButton *>();
    ASSERT_NE(storno, nullptr);
    EXPECT_EQ(storno->text(), QStringLiteral("Storno"));
    storno->click();
    EXPECT_FALSE(progress.Update(20 * 1024, 40 * 1024));
    EXPECT_TRUE(progress.Cancelled());
}

} // namespace
