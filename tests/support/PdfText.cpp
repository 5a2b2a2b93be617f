/*
 * Runs the poppler command-line tools found on PATH, each with empty input, and returns their
 * standard output. pdfPages reads the "Pages:" line that pdfinfo prints. pdfText passes pdftotext
 * a page range and "-" so that the text arrives on standard output, then collapses runs of blanks.
 */
#include "tests/support/PdfText.h"

#include "tests/support/Processes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kvtest {

QString runTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing: scripts/setup.sh installs poppler-utils";
        return {};
    }
    QProcess process;
    startWithoutInput(process, program, arguments);
    // A tool that runs longer than 60 s, or that exits with a nonzero code, is a test failure
    // whose message carries the tool's standard error.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A failed runTool returns empty text, which has no "Pages:" line and so also gives -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfText(const QString &path, int page, bool layout)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    // Passes the same page as both first and last; a page of 0 or less converts the whole file.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // "-" as the output file makes pdftotext write to standard output, where runTool reads it.
    arguments << path << QStringLiteral("-");
    QString text = runTool(QStringLiteral("pdftotext"), arguments);
    // "a  \t b" becomes "a b"; newlines are left as they are, so lines stay apart.
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

} // namespace kvtest
