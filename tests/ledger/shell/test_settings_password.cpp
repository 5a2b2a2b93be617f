// The network directory of the settings window: choosing another directory moves the password
// file there, and a move that cannot be completed loses nothing and says why.
#include "test_settings_support.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using settingstest::LedgerProgram;

namespace {

// A password file larger than one copy block, with every byte value in it.
QByteArray passwordFileBytes()
{
    // The bytes are 12 of text, one control byte, four fixed bytes and 20000 that cycle through
    // 0–255, 20017 in all, so any byte lost or altered in the move shows in the comparison.
    QByteArray bytes = "instalace\r\n^";
    bytes.append(char(4));
    bytes.append("\x2a\x5a\x45\x49", 4);
    for (int i = 0; i < 20000; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which fails the comparison instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an old and a new network directory under a temporary root, puts the password file into
// the old one and records it as NET Directory. All of this must happen before a settings window is
// created, because the window shows that directory from creation on.
struct NetworkFolders {
    NetworkFolders()
    {
        QDir().mkpath(oldDir());
        QDir().mkpath(newDir());
        QFile file(oldFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        kv::IniFile(LedgerIniPath()).WriteString(QStringLiteral("NET"), QStringLiteral("Directory"), oldDir());
    }
    QString oldDir() const { return root.path() + QStringLiteral("/stara"); }
    QString newDir() const { return root.path() + QStringLiteral("/nová síť"); }
    QString oldFile() const { return oldDir() + QStringLiteral("/Kvoradata.txt"); }
    QString newFile() const { return newDir() + QStringLiteral("/Kvoradata.txt"); }

    QTemporaryDir root;
    // Default member initialisers run before the constructor body, so the body's write already has
    // these bytes.
    const QByteArray bytes = passwordFileBytes();
};

} // namespace

TEST(SettingsNetworkDirectory, PasswordFileMovesAndTheNewDirectoryIsRecordedAtOnce)
{
    LedgerProgram program;
    NetworkFolders folders;
    T_frmSettings window(nullptr, nullptr);
    ASSERT_EQ(kvtest::child<kv::DirectoryEdit>(&window, "dceNET")->Text(), folders.oldDir());

    kvtest::DialogScript dialogs;
    dialogs.modal<QFileDialog>([&](QFileDialog &d) {
        // Compared by canonical path, since the dialog may spell the same directory differently.
        EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(folders.oldDir()).canonicalPath());
        d.setDirectory(folders.newDir());
        d.selectFile(folders.newDir());
        static_cast<QDialog &>(d).accept(); // QFileDialog's own accept() checks the choice
    });
    kvtest::child<kv::DirectoryEdit>(&window, "dceNET")->Button()->click();

    EXPECT_EQ(kvtest::child<kv::DirectoryEdit>(&window, "dceNET")->Text(), folders.newDir());
    EXPECT_EQ(readAll(folders.newFile()), folders.bytes);
    // A move, not a copy: the old file is gone.
    EXPECT_FALSE(QFile::exists(folders.oldFile()));
    // Recorded before the window closes, so GetPassword finds the file where it now is.
    EXPECT_EQ(ReadNetDirectory(), folders.newDir());
    EXPECT_EQ(PasswordFile(PassContext()), folders.newFile());
    // Nothing else is left behind in the new directory.
    EXPECT_EQ(QDir(folders.newDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kvoradata.txt")});
    EXPECT_TRUE(dialogs.texts().size() == 1) << dialogs.texts().join(u'|').toStdString(); // only the directory dialog
}

TEST(SettingsNetworkDirectory, AMoveThatCannotBeDoneKeepsTheOldFileAndSaysWhy)
{
    // Each target must be refused: a directory without write access, one that does not exist, and
    // the old directory written with /. or with a final slash. The last two count as the same
    // directory and are refused, unlike the exact spelling in the next test.
    const struct {
        const char *name;
        std::function<QString(const NetworkFolders &)> target;
        const char *reason;
    } cases[] = {
        {"unwritable", [](const NetworkFolders &f) { return kvtest::unwritableDirectory(f.root.path()); }, "nelze zapisovat"},
        {"missing", [](const NetworkFolders &f) { return f.root.path() + QStringLiteral("/neni"); }, "neexistuje"},
        {"same directory spelled otherwise", [](const NetworkFolders &f) { return f.oldDir() + QStringLiteral("/."); }, "tentýž adresář"},
        {"same directory with a final slash", [](const NetworkFolders &f) { return f.oldDir() + u'/'; }, "tentýž adresář"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerProgram program;
        NetworkFolders folders;
        T_frmSettings window(nullptr, nullptr);
        kvtest::DialogScript dialogs;

        // The handlers are called directly with a chosen name, so no directory dialog appears and
        // the script sees only message boxes.
        window.dceNETButtonClick();
        QString name = c.target(folders);
        bool action = true;
        // action goes in true and must come back false when the choice is refused.
        window.dceNETAfterDialog(name, action);

        EXPECT_FALSE(action); // the edit keeps the old directory
        EXPECT_EQ(kvtest::child<kv::DirectoryEdit>(&window, "dceNET")->Text(), folders.oldDir());
        EXPECT_EQ(readAll(folders.oldFile()), folders.bytes);
        EXPECT_EQ(ReadNetDirectory(), folders.oldDir());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).kind, kv::MsgKind::Error);
        EXPECT_TRUE(dialogs.shown().at(0).text.contains(QString::fromUtf8(c.reason))) << dialogs.shown().at(0).text.toStdString();
        // The message also names the old directory, in native separators.
        EXPECT_TRUE(dialogs.shown().at(0).text.contains(QDir::toNativeSeparators(folders.oldDir())));
        EXPECT_EQ(QDir(folders.oldDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kvoradata.txt")});
        // Gives the owner full rights again on this directory under root, so the QTemporaryDir can
        // remove the tree when the iteration ends.
        QFile::setPermissions(folders.root.path() + QStringLiteral("/jen-cteni"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(SettingsNetworkDirectory, TheSameDirectoryAgainMovesNothing)
{
    LedgerProgram program;
    NetworkFolders folders;
    T_frmSettings window(nullptr, nullptr);
    kvtest::DialogScript dialogs;

    window.dceNETButtonClick();
    QString name = folders.oldDir();
    bool action = true;
    // The exact old path is accepted with no message, and the file stays as the directory's only
    // entry.
    window.dceNETAfterDialog(name, action);

    EXPECT_TRUE(action);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(readAll(folders.oldFile()), folders.bytes);
    EXPECT_EQ(QDir(folders.oldDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kvoradata.txt")});
}

TEST(SettingsNetworkDirectory, WithoutAPasswordFileTheDirectoryIsTakenAsItIs)
{
    LedgerProgram program;
    NetworkFolders folders;
    // No password file is left to move.
    QFile::remove(folders.oldFile());
    T_frmSettings window(nullptr, nullptr);
    kvtest::DialogScript dialogs;

    window.dceNETButtonClick();
    QString name = folders.newDir();
    bool action = true;
    window.dceNETAfterDialog(name, action);

    EXPECT_TRUE(action);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Nothing is copied into or created in the new directory.
    EXPECT_TRUE(QDir(folders.newDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
