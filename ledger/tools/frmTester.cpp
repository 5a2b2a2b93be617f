/*
 * Loads the contact dialog's memo from the notes file whenever the program shows the dialog, and
 * writes it back in done(), which every close passes through: OK after a sent mail, Cancel, or
 * closing the window. OK sends the memo through kv::OpenUrl and closes the dialog only when that
 * call succeeds. When it fails, the notes are written to the file at once and the dialog stays
 * open. The destructor resets the global _frmTester when it points at the dialog being destroyed.
 */
#include "frmTester.h"
#include "ui_frmTester.h"

#include "uSmallTools.h"

#include "ledger/core/uGlobal.h"
#include "platform/os/OpenUrl.h"
#include "platform/os/TextFile.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QShowEvent>

// Reset to null by the destructor of the dialog it points at.
T_frmTester *_frmTester = nullptr;

T_frmTester::T_frmTester(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmTester)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &T_frmTester::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnClear, &QPushButton::clicked, this, &T_frmTester::btnClearClick);
}

T_frmTester::~T_frmTester()
{
    if (_frmTester == this)
        _frmTester = nullptr;
    delete ui;
}

QString T_frmTester::NotesPath()
{
    return ProgramPath(QStringLiteral("poznamky.txt"));
}

void T_frmTester::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows the program asks for reload the file, so a restore keeps what the user typed.
    if (!event->spontaneous())
        FormActivate();
}

void T_frmTester::FormActivate()
{
    // Without the file the memo keeps what it holds.
    if (const std::optional<QString> text = kv::ReadTextFile(NotesPath()))
        ui->memPoznamky->setPlainText(*text);
}

void T_frmTester::btnOKClick()
{
    const QString text = ui->memPoznamky->toPlainText();
    // Text made only of blanks and line breaks counts as empty, and the dialog stays open.
    if (text.trimmed().isEmpty()) {
        kv::ShowInformation(QStringLiteral("Odesíláte prázdný formulář."));
        return;
    }
    if (!kv::OpenUrl(ContactMailUrl(SupportMailAddress(), text))) {
        // The notes are kept where the user can send them some other way, and told where: news,
        // not a failure, once they are safe in the file.
        QString error;
        // Written out in full with the platform's separators, so the message gives a path the user
        // can find.
        const QString where = QDir::toNativeSeparators(QFileInfo(NotesPath()).absoluteFilePath());
        if (kv::WriteTextFile(NotesPath(), text, &error))
            kv::ShowInformation(QStringLiteral("Poštovní program se nepodařilo otevřít: na tomto počítači není žádný nastaven. "
                                               "Vaše poznámky zůstávají ve formuláři a jsou uloženy v souboru %1.")
                                    .arg(where));
        else
            kv::ShowError(QStringLiteral("Poštovní program se nepodařilo otevřít: na tomto počítači není žádný nastaven. "
                                         "Vaše poznámky zůstávají ve formuláři; do souboru %1 je uložit nelze: %2")
                              .arg(where, error));
        return;
    }
    // accept() ends in done(), which writes the notes to the file once more.
    accept();
}

void T_frmTester::btnClearClick()
{
    ui->memPoznamky->clear();
}

void T_frmTester::done(int result)
{
    QString error;
    // The memo is written as it stands, even when empty after Clear, so the next showing loads
    // exactly what was there at closing; a failed write is reported and the dialog closes anyway.
    if (!kv::WriteTextFile(NotesPath(), ui->memPoznamky->toPlainText(), &error))
        kv::ShowError(QStringLiteral("Poznámky se nepodařilo uložit do %1: %2").arg(NotesPath(), error));
    QDialog::done(result);
}
