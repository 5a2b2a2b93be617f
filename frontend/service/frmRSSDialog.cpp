/*
 * Collects a new feed's name, address and private flag; OK accepts and Cancel rejects. Each
 * non-spontaneous show retranslates the captions and empties both edits. InsertRssFeed writes one
 * dn_rss row on the caller's query and neither commits nor catches, so the caller owns the
 * transaction and its errors.
 */
#include "frmRSSDialog.h"
#include "ui_frmRSSDialog.h"

#include "frontend/core/uDNGlot.h"
#include "frontend/core/uDNRoutines.h"
#include "platform/db/Database.h"

#include <QShowEvent>

TF_RSSDialog::TF_RSSDialog(QWidget *parent) : QDialog(parent), ui(new Ui::TF_RSSDialog)
{
    ui->setupUi(this);
    // Publishes the dialog through the global pointer; the destructor clears it only while it
    // still points here.
    F_RSSDialog = this;
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TF_RSSDialog::~TF_RSSDialog()
{
    if (F_RSSDialog == this)
        F_RSSDialog = nullptr;
    delete ui;
}

QString TF_RSSDialog::FeedName() const
{
    return ui->edtRSSName->text();
}

QString TF_RSSDialog::FeedUrl() const
{
    return ui->edtRSSURL->text();
}

bool TF_RSSDialog::Private() const
{
    return ui->cbxPrivat->isChecked();
}

void TF_RSSDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TF_RSSDialog::FormActivate()
{
    setWindowTitle(dn::Translate(QStringLiteral("Nový RSS kanál")));
    ui->btnCancel->setText(dn::Translate(QStringLiteral("Zpět")));
    ui->cbxPrivat->setText(dn::Translate(QStringLiteral("Privátní")));
    // Emptied on each show so the previous entry does not carry over.
    ui->edtRSSName->clear();
    ui->edtRSSURL->clear();
}

void InsertRssFeed(db::Query &q, const QString &name, const QString &url, qint64 owner)
{
    dn::SetQuerySQL(q, QStringLiteral("insert into dn_rss (rss_nam, rss_url, rss_usr_gid) values (:nam, :url, :usr)"));
    q.ParamByName(QStringLiteral("nam")).SetString(name);
    q.ParamByName(QStringLiteral("url")).SetString(url);
    // The owner gid fills rss_usr_gid.
    q.ParamByName(QStringLiteral("usr")).SetInteger(owner);
    q.ExecSQL();
}
