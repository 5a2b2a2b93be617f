#pragma once
// The dialog that adds a news feed (frmRSSDialog.ui): its name, its address and whether it is
// the logged-in unit's own ("Privátní") or everybody's. The main window shows it and stores the
// feed with InsertRssFeed.
#include <QDialog>
#include <QString>

namespace db {
class Query;
}
namespace Ui {
class TF_RSSDialog;
}

class TF_RSSDialog;
inline TF_RSSDialog *F_RSSDialog = nullptr;

class TF_RSSDialog : public QDialog {
    Q_OBJECT
public:
    explicit TF_RSSDialog(QWidget *parent = nullptr);
    ~TF_RSSDialog() override;

    QString FeedName() const;
    QString FeedUrl() const;
    bool Private() const;

public slots:
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::TF_RSSDialog *ui;
};

// Adds a row to dn_rss with the values bound (any name or address is stored as typed); owner is
// the unit's gid for a private feed, 0 for a public one. Not committed; a refused insert raises
// the database's error.
void InsertRssFeed(db::Query &q, const QString &name, const QString &url, qint64 owner);
