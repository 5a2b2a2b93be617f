/*
 * Reads an RSS feed. On activation the address in Hint becomes FeedUrl, and the shown feed is
 * cleared when the address differs. Loading downloads the feed to a file under the program path,
 * parses it and fills the list. Descriptions and Links run parallel to the list's rows, so
 * choosing row i shows description i and link i.
 */
#include "frmRSS.h"
#include "ui_frmRSS.h"

#include "uRssFeed.h"

#include "common/uDownload.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "platform/net/DownloadFiles.h"
#include "platform/os/ProgramPaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QShowEvent>

TF_RSS::TF_RSS(QWidget *parent) : QDialog(parent), ui(new Ui::TF_RSS)
{
    ui->setupUi(this);
    // Publishes the window through the global pointer; the destructor clears it only while it
    // still points here.
    F_RSS = this;
    btnLoad = ui->btnLoad;
    lblInfo = ui->lblInfo;
    lboRSS = ui->lboRSS;
    rceRSS = ui->rceRSS;
    lblURL = ui->lblURL;
    connect(btnLoad, &QAbstractButton::clicked, this, &TF_RSS::btnLoadClick);
    connect(lboRSS, &QListWidget::currentRowChanged, this, &TF_RSS::lboRSSClick);
}

TF_RSS::~TF_RSS()
{
    if (F_RSS == this)
        F_RSS = nullptr;
    delete ui;
}

void TF_RSS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TF_RSS::FormActivate()
{
    btnLoad->setText(dn::Translate(QStringLiteral("Aktualizace")));
    btnLoad->SetColorScheme(SchemeIndex);
    // Another feed's items must not stand under this feed's caption.
    if (Hint != FeedUrl)
        clearFeed();
    // Remembered so the next activation can tell whether the feed changed.
    FeedUrl = Hint;
}

void TF_RSS::clearFeed()
{
    lblInfo->clear();
    Descriptions.clear();
    Links.clear();
    lboRSS->clear();
    rceRSS->clear();
    lblURL->clear();
}

void TF_RSS::btnLoadClick()
{
    const kv::WaitCursor wait;
    // Lets the wait cursor appear before the blocking download starts.
    QCoreApplication::processEvents();
    // The feed's file has a name of our own: the address never names a file.
    const QString file = kv::programPath(kv::FeedFileName(FeedUrl));
    // On a failed download the previous feed stays shown.
    if (!DownloadWithProgress(this, FeedUrl, file, DownloadLimits).Ok())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        kv::ShowError(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(file, in.errorString()));
        return;
    }
    ShowFeed(ParseFeed(in.readAll()));
}

void TF_RSS::ShowFeed(const RssFeed &feed)
{
    // Clears first so the parallel lists start empty and their indexes match the new rows.
    clearFeed();
    lblInfo->setText(feed.Title + u'\n' + feed.Link + u'\n' + feed.Description);
    QStringList titles;
    titles.reserve(feed.Items.size());
    Descriptions.reserve(feed.Items.size());
    Links.reserve(feed.Items.size());
    for (const RssItem &item : feed.Items) {
        titles.append(item.Title);
        Descriptions.append(item.Description);
        Links.append(item.Link);
    }
    // Added in one call after the parallel lists are complete, so a row-change signal already
    // finds its description.
    lboRSS->addItems(titles);
}

void TF_RSS::lboRSSClick()
{
    const int row = lboRSS->currentRow();
    // Clearing the list reports row -1, and that case is ignored here.
    if (row < 0 || row >= Descriptions.size())
        return;
    rceRSS->clear();
    rceRSS->setPlainText(Descriptions.at(row));
    lblURL->setText(Links.at(row));
}
