#include "FileReplace.h"

#include <filesystem>
#include <system_error>

namespace kv {

bool ReplaceFile(const QString &complete, const QString &target, QString *error)
{
    // QFile::rename refuses an existing target; the system's rename replaces it in one step.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(complete.toStdU16String()), std::filesystem::path(target.toStdU16String()), failed);
    if (failed && error)
        *error = QString::fromLocal8Bit(failed.message());
    return !failed;
}

} // namespace kv
