/*
 * Runs the tax-number conversion window. Showing it (any show that is not a spontaneous one from
 * the window system) resets the translated captions and empties the report. "Převést" runs the
 * conversion statement on the single query Q_Pom, committed through a savepoint, and then appends
 * two partner lists read with the same query. The query is closed after each listing and on any
 * database error, so the next click finds it free.
 */
#include "frmTransDIC.h"
#include "ui_frmTransDIC.h"

#include "uPartners.h"

#include "common/uGlot.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

T_frmTransDIC *_frmTransDIC = nullptr;

T_frmTransDIC::T_frmTransDIC(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmTransDIC)
{
    ui->setupUi(this);
    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));
    connect(ui->btnPrevest, &QPushButton::clicked, this, &T_frmTransDIC::btnPrevestClick);
    connect(ui->btnZpet, &QPushButton::clicked, this, &QDialog::reject);
}

T_frmTransDIC::~T_frmTransDIC()
{
    if (_frmTransDIC == this)
        _frmTransDIC = nullptr;
    delete ui;
}

void T_frmTransDIC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmTransDIC::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Speciální funkce: Převod DIČ na EuroDIČ")));
    ui->lblPrubeh->setText(Translate(QStringLiteral("Průběh konverze:")));
    ui->btnPrevest->setText(Translate(QStringLiteral("Převést")));
    ui->btnZpet->setText(Translate(QStringLiteral("Zpět")));
    ui->memText->clear();
}

// Appends the heading, then one line per partner: the firm name, the translated " DIČ", ": " and
// the number. The select chooses converted or unconverted partners for the given country code.
void T_frmTransDIC::listPartners(const QString &heading, bool converted, const QString &countryCode)
{
    ui->memText->appendPlainText(heading);
    OpenBound(*Q_Pom, converted ? partners::ConvertedSelect(countryCode) : partners::NotConvertedSelect(countryCode));
    for (; !Q_Pom->Eof(); Q_Pom->Next())
        ui->memText->appendPlainText(Q_Pom->FieldByName(QStringLiteral("par_fir")).AsString() + Translate(QStringLiteral(" DIČ"))
                                 + QStringLiteral(": ") + Q_Pom->FieldByName(QStringLiteral("par_dic")).AsString());
    Q_Pom->Close();
}

void T_frmTransDIC::btnPrevestClick()
{
    const QString country = Translate(QStringLiteral("CZ"));
    try {
        CommitWithinSavepoint(*Q_Pom, QStringLiteral("TAX_NUMBERS"), [&] { ExecBound(*Q_Pom, partners::TaxNumberConversion(country)); });
        listPartners(QStringLiteral("Nepřevedení:"), false, country);
        listPartners(Translate(QStringLiteral("Převedení:")), true, country);
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
    }
}
