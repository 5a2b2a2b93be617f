#pragma once
// The one error of the office documents: a workbook or document that cannot be read, converted,
// changed as asked or written. Its message is the Czech text the user is shown; the code says
// what went wrong for callers that answer some failures with their own message (a missing
// office suite, say).
#include <QString>
#include <stdexcept>

namespace office {

enum class ErrorCode {
    NotFound,         // the file to open does not exist
    Broken,           // not a zip package, a part missing, or XML that does not parse
    TooLarge,         // a package whose parts would unpack to more than a document may hold
    NoOfficeSuite,    // an old binary file needs LibreOffice, which is not installed
    ConversionFailed, // LibreOffice could not convert the file (or took too long)
    NoSuchSheet,      // a sheet number or name the workbook lacks
    BadArgument,      // a cell outside the sheet, a text too long, a sheet name Excel refuses
    CannotWrite,      // the output file or its folder cannot be written
    CannotShow,       // the file was written but nothing on this computer opens it
};

class OfficeError : public std::runtime_error {
public:
    OfficeError(ErrorCode code, const QString &message)
        : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
    {
    }
    ErrorCode code() const { return m_code; }
    QString message() const { return m_message; }

private:
    ErrorCode m_code;
    QString m_message;
};

} // namespace office
