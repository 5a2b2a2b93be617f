#pragma once
// The news-feed reader (frmRSS.ui). The opener sets the caption (the feed's menu text) and Hint
// (the feed's address) and shows it modally; "Aktualizace" downloads the feed and lists its items,
// and a chosen item shows its description and link. Everything is shown as plain text: a
// description holding HTML shows its text and loads nothing. Opened for another feed, the reader
// starts empty; opened again for the same feed, it keeps what the last download showed.
#include "platform/net/Download.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QTextEdit;
struct RssFeed;
namespace kv {
class GradientButton;
}
namespace Ui {
class TF_RSS;
}

class TF_RSS;
inline TF_RSS *F_RSS = nullptr;

class TF_RSS : public QDialog {
    Q_OBJECT
public:
    explicit TF_RSS(QWidget *parent = nullptr);
    ~TF_RSS() override;

    // The feed's address, set by the opener.
    QString Hint;
    // The limits of the download (tests shorten them).
    kv::DownloadOptions DownloadLimits;

    // The feed of the current showing, and the items' descriptions and links parallel to lboRSS.
    QString FeedUrl;
    QStringList Descriptions;
    QStringList Links;

    kv::GradientButton *btnLoad = nullptr;
    QLabel *lblInfo = nullptr;
    QListWidget *lboRSS = nullptr;
    QTextEdit *rceRSS = nullptr;
    QLabel *lblURL = nullptr;

    // Shows a feed: the channel in lblInfo, the item titles in lboRSS; the item shown before is cleared.
    void ShowFeed(const RssFeed &feed);

public slots:
    void FormActivate();
    void btnLoadClick();
    void lboRSSClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFeed();

    Ui::TF_RSS *ui;
};
