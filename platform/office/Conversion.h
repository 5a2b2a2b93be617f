#pragma once
// Old binary templates (.xls, .doc; and whatever else LibreOffice reads) converted to the open
// format this layer changes in-process, by LibreOffice without its windows:
//
// - each file is converted once: a file converted before and unchanged since comes from the cache;
// - one conversion process runs at a time and is ended when done; one that takes longer than the
//   time limit is killed with every process it started, and the conversion fails;
// - LibreOffice works in a private temporary folder of this program (its own profile, so a
//   LibreOffice the user has open is not disturbed) on a copy of the file under a fixed name.
//
// Without LibreOffice the conversion fails with ErrorCode::NoOfficeSuite; the caller gives the
// user its own message for that.
#include <QByteArray>
#include <QString>

namespace office {

enum class OpenFormat { Xlsx, Docx };

// The file's content converted. `what` names the file in messages.
QByteArray convertWithLibreOffice(const QString &path, OpenFormat format, const QString &what);

// True when LibreOffice can be started (its program is on the PATH).
bool libreOfficeInstalled();

// The time limit of one conversion, in seconds (120 unless set).
void setConversionTimeLimit(int seconds);
int conversionTimeLimit();

} // namespace office
