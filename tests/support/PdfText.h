#pragma once
// Reading back the PDF files a test wrote, with the poppler tools scripts/setup.sh installs.
#include <QString>
#include <QStringList>

namespace kvtest {

// The standard output of a tool; a test failure (and an empty text) when the tool is missing or
// fails.
QString runTool(const QString &tool, const QStringList &arguments);

// The number of pages of a PDF file; -1 when it cannot be read.
int pdfPages(const QString &path);

// The text of one page (1-based), or of the whole file for page 0, with runs of blanks and tabs
// made one; with layout, the text keeps the page's columns (pdftotext -layout).
QString pdfText(const QString &path, int page = 0, bool layout = false);

} // namespace kvtest
