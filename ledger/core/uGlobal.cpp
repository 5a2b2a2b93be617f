/*
 * Defines the process-wide globals and the helpers that read kvora.ini in the program folder.
 * InitLedgerGlobals has to run before those helpers, because it sets the program directory that
 * ProgramPath and LedgerIniPath resolve against. It also hands BaseName and the INI path to the
 * password unit's context. A failed INI write is shown at most once, until ResetIniWriteFailure
 * clears the flag.
 */
#include "ledger/core/uGlobal.h"

#include "common/uGlot.h"
#include "common/uPass.h"
#include "platform/ui/Dialogs.h"
#include "platform/os/Formats.h"
#include "platform/os/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

QString BaseName = QStringLiteral("Kvora");
bool StartupOk = false;
QString LoginMarker;
QStringList CommandLine;
bool ShutdownRequested = false;

namespace {
bool iniFailureShown = false;
}

bool WriteConnectionErrorFile(const QString &path, const QString &message)
{
    // Any run of line breaks, together with the blanks around it, becomes a single blank; for
    // example "a \r\n\n b" turns into "a b".
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString line = QStringLiteral("ERROR: ") + message.trimmed();
    line.replace(lineBreaks, QStringLiteral(" "));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QByteArray bytes = (line + u'\n').toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    // Closing flushes the file, so the error is read after the close to catch a failed final
    // write.
    return written && file.error() == QFileDevice::NoError;
}

void ReportIniWriteFailure(const kv::IniError &error)
{
    if (ShutdownRequested) {
        // Nobody is there to answer a message while the program ends from outside.
        qWarning("%s", qUtf8Printable(error.Message()));
        return;
    }
    // Any later failures in the same run are dropped without a message.
    if (iniFailureShown)
        return;
    iniFailureShown = true;
    kv::ShowWarning(error.Message() + QStringLiteral("\nProgram pokračuje s nastavením v paměti; změny nastavení se neuloží."));
}

void ResetIniWriteFailure()
{
    iniFailureShown = false;
}

QString ProgramDir()
{
    return kv::programDir();
}

QString ProgramPath(const QString &relative)
{
    return kv::programPath(relative);
}

QString LedgerIniPath()
{
    return ProgramPath(QStringLiteral("kvora.ini"));
}

// Each call builds its own IniFile for the ledger's INI path.
kv::IniFile LedgerIni()
{
    return kv::IniFile(LedgerIniPath());
}

QString SupportPhone()
{
    // Blanks around the number are trimmed, so a value made only of blanks counts as no number.
    return LedgerIni().ReadString(QStringLiteral("Support"), QStringLiteral("Hotline")).trimmed();
}

QString InstallationErrorText(const QString &databaseName)
{
    // Without a number the message names nobody to call rather than a placeholder.
    const QString phone = SupportPhone();
    QString text = QStringLiteral("Nekorektní instalace produktu (x1).");
    if (!phone.isEmpty())
        text += QStringLiteral(" Volejte hotline: ") + phone;
    return text + QStringLiteral("\nDatabase: ") + databaseName;
}

QString DataErrorText()
{
    const QString phone = SupportPhone();
    // Without a number, the message ends at the first sentence, with no call to the hotline and no
    // trailing dot.
    if (phone.isEmpty())
        return Translate(QStringLiteral("Závažná chyba dat."));
    return Translate(QStringLiteral("Závažná chyba dat. Volejte hot line: ")) + phone + u'.';
}

QString LoginPrefill()
{
    return LedgerIni().ReadString(QStringLiteral("Access"), QStringLiteral("LoginPrefill"), QStringLiteral("vrtek"));
}

void InitLedgerGlobals()
{
    CommandLine = QCoreApplication::arguments();
    // This must come before the PassContext lines below, because LedgerIniPath resolves against
    // the directory set here.
    kv::setProgramDir(QDir::currentPath());
    kv::formats().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    BaseName = QStringLiteral("Kvora");
    StartupOk = false;
    ShutdownRequested = false;
    LoginMarker.clear();
    PassContext().BaseName = BaseName;
    PassContext().ProgramIniPath = LedgerIniPath();
}
