/*
 * Links the rate parsing to the two windows. A stored file and a downloaded body pass through the
 * same RatesFileLines and CnbListProblem or SkListProblem pair, chosen by xml, before any parsing.
 * A parsed list is shown in a StringGrid or reported in a message box.
 */
#include "uRatesWindow.h"

#include "common/uGlot.h"
#include "ledger/core/uGlobal.h"
#include "platform/net/DownloadFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QDir>
#include <QFile>

std::optional<QStringList> ReadRatesFile(const QString &path, bool xml)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The open error names the path as given, the list error below with native separators.
        kv::ShowError(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QStringList lines = RatesFileLines(file.readAll(), xml);
    const QString problem = xml ? SkListProblem(lines) : CnbListProblem(lines);
    if (!problem.isEmpty()) {
        kv::ShowError(QStringLiteral("Soubor %1 není kurzovní lístek: %2.").arg(QDir::toNativeSeparators(path), problem));
        return std::nullopt;
    }
    return lines;
}

kv::DownloadOptions AcceptingRatesList(kv::DownloadOptions options, bool xml)
{
    // xml is captured by value; an empty returned text accepts the body, any other text is the
    // reason it is refused.
    options.Accept = [xml](const QByteArray &body) {
        const QStringList lines = RatesFileLines(body, xml);
        const QString problem = xml ? SkListProblem(lines) : CnbListProblem(lines);
        return problem.isEmpty() ? QString() : QStringLiteral("Server neposlal kurzovní lístek: %1.").arg(problem);
    };
    return options;
}

void ShowRates(kv::StringGrid &grid, const RatesGrid &rates)
{
    grid.SetColCount(int(rates.Titles.size()));
    for (int c = 0; c < rates.Titles.size(); ++c)
        grid.SetHeader(c, rates.Titles.at(c));
    grid.SetRows(rates.Rows);
}

void ReportDownloadedRates(const RatesGrid &rates, const QString &updatedText)
{
    // updatedText is shown as passed; only the empty-list text goes through Translate here.
    if (!rates.HasRates())
        kv::ShowInformation(Translate(QStringLiteral("Byl k dispozici pouze prázdný kurzovní lístek. Zkuste operaci opakovat později.")));
    else
        kv::ShowInformation(updatedText);
}

QString ChooseRatesFile(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    return kv::ChooseFile(parent, QStringLiteral("OpenDialog1"), kv::FileDialogMode::Open, filter,
                          ProgramPath(kv::DownloadFolder), defaultSuffix);
}
