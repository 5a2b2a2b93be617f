// The small controls of settings windows: radio group and directory edit (the colour panel is
// with the record page controls).
#include "platform/ui/DirectoryEdit.h"
#include "platform/ui/FileNameEdit.h"
#include "platform/ui/RadioGroup.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

// Choosing from code moves ItemIndex and leaves clicked empty, while a user click both moves it
// and reports the index, so after two code choices and one click clicked holds just {1}.
TEST(RadioGroup, ChoosingFromCodeFiresNothingAndUserClicksDo)
{
    // A fresh group has no choice; ItemIndex is -1 until something sets it.
    kv::RadioGroup group;
    group.SetItems({QStringLiteral("Vždy dnešní"), QStringLiteral("Poslední použité")});
    QList<int> clicked;
    // Collects every index Clicked reports, so the test can compare the whole sequence and not
    // only the last one.
    QObject::connect(&group, &kv::RadioGroup::Clicked, [&](int index) { clicked.append(index); });

    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_TRUE(clicked.isEmpty());

    // Clicking the second radio button found stands in for the user; the test relies on it being
    // item 1.
    group.findChildren<QRadioButton *>().at(1)->click();
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicked, QList<int>{1});

    // An index outside the items clears the choice.
    group.SetItemIndex(5);
    // Index 5 with two items falls outside, so the choice goes back to -1 while Items keeps both
    // texts.
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Items(), (QStringList{QStringLiteral("Vždy dnešní"), QStringLiteral("Poslední použité")}));
}

// ButtonClicked fires before the dialog with the old text, and AfterDialog gets the chosen name
// and a flag it sets. The text changes only when the handler sets the flag, and a cancelled dialog
// skips AfterDialog altogether.
TEST(DirectoryEdit, TheHandlerDecidesWhetherTheChosenDirectoryIsTaken)
{
    QTemporaryDir root;
    const QString chosen = root.path();
    kv::DirectoryEdit edit;
    edit.SetText(QStringLiteral("/stary"));
    QStringList events;
    // The handler reads this at each dialog; it stays false for the first two clicks and becomes
    // true before the third.
    bool accept = false;
    QObject::connect(&edit, &kv::DirectoryEdit::ButtonClicked, [&] { events.append(QStringLiteral("button ") + edit.Text()); });
    QObject::connect(&edit, &kv::DirectoryEdit::AfterDialog, [&](QString &name, bool &action) {
        events.append(QStringLiteral("after ") + name);
        action = accept;
    });

    // As the expected events show, the three scripts answer the three button clicks in order:
    // choose, cancel, choose.
    kvtest::DialogScript dialogs;
    auto choose = [&](QFileDialog &d) {
        d.setDirectory(chosen);
        d.selectFile(chosen);
        // The cast reaches QDialog::accept, which only ends the dialog with Accepted.
        static_cast<QDialog &>(d).accept(); // QFileDialog's own accept() checks the choice
    };
    dialogs.modal<QFileDialog>(choose);
    dialogs.modal<QFileDialog>([](QFileDialog &d) { d.reject(); });
    dialogs.modal<QFileDialog>(choose);

    edit.Button()->click(); // refused by the handler
    EXPECT_EQ(edit.Text(), QStringLiteral("/stary"));
    edit.Button()->click(); // cancelled: no AfterDialog
    EXPECT_EQ(edit.Text(), QStringLiteral("/stary"));
    accept = true;
    edit.Button()->click();
    EXPECT_EQ(edit.Text(), chosen);
    // Click 1 gives "button /stary" and "after" with the chosen path but is refused; click 2 gives
    // only "button /stary"; click 3 gives both and takes the path. ButtonClicked still reads
    // /stary on the third click because the text changes only after the dialog.
    EXPECT_EQ(events, (QStringList{QStringLiteral("button /stary"), QStringLiteral("after ") + chosen,
                                   QStringLiteral("button /stary"), QStringLiteral("button /stary"),
                                   QStringLiteral("after ") + chosen}));
}

// The dialog opens in the folder of the edit's current path with that file already selected and
// the edit's first filter offered, and the name the user accepts becomes the text.
TEST(FileNameEdit, StartsAtTheEditsFileAndTakesANewName)
{
    QTemporaryDir root;
    kv::FileNameEdit edit;
    edit.SetFilters({QStringLiteral("Zálohy (*.gbk *.GBK)")});
    edit.SetText(root.filePath(QStringLiteral("KVORA.GBK")));

    kvtest::DialogScript dialogs;
    dialogs.modal<QFileDialog>([&](QFileDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FileDialog"));
        // Both sides are made absolute, so the check does not depend on how the temporary path is
        // spelled.
        EXPECT_EQ(d.directory().absolutePath(), QDir(root.path()).absolutePath());
        EXPECT_EQ(d.selectedFiles(), QStringList{root.filePath(QStringLiteral("KVORA.GBK"))});
        EXPECT_EQ(d.nameFilters().first(), QStringLiteral("Zálohy (*.gbk *.GBK)"));
        d.selectFile(root.filePath(QStringLiteral("NOVA.GBK"))); // a file that does not exist yet
        static_cast<QDialog &>(d).accept();
    });
    edit.Button()->click();
    EXPECT_EQ(edit.Text(), root.filePath(QStringLiteral("NOVA.GBK")));
}
