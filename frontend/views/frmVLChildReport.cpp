// The per-view reports of the detail page: cbxPrint lists the reports of the view (dn_reports of
// kinds 'F' and 'D' whose rep_vie_tit is the view's title), btnPrint prints the chosen one for
// the record on the page.
#include "frmVLChild.h"
#include "uReportSql.h"

#include "frontend/core/dmMain.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frmVLChildSave.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include <optional>

void T_frmVLChild::connectPrintButton(TDetailPage *page)
{
    QToolButton *button = page->btnPrint;
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(button);
    const auto modes = {report::Mode::Print, report::Mode::Preview, report::Mode::Edit};
    int index = 0;
    for (report::Mode mode : modes) {
        const int captionIndex = index++;
        menu->addAction(QString(), this, [this, button, mode, captionIndex] {
            ReportMode = mode;
            button->setText(button->property("UserCaptions").toStringList().value(captionIndex));
        });
    }
    connect(menu, &QMenu::aboutToShow, menu, [menu, button] {
        const QStringList captions = button->property("UserCaptions").toStringList();
        for (int i = 0; i < menu->actions().size(); ++i)
            menu->actions().at(i)->setText(captions.value(i));
    });
    button->setMenu(menu);
    connect(button, &QToolButton::clicked, this, &T_frmVLChild::btnPrintClick);
}

bool T_frmVLChild::PrepareReport()
{
    TDetailPage *page = DetailPage();
    const QString title = page->cbxPrint->currentText();
    if (title.isEmpty())
        return false;
    struct ReportRow {
        QString par, ses, sql;
    };
    std::optional<ReportRow> row;
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("select * from dn_reports where rep_tit = :tit"));
        Q_Pom->Prepare();
        Q_Pom->ParamByName(QStringLiteral("tit")).SetString(title);
        Q_Pom->Open();
        if (!Q_Pom->Eof())
            row = ReportRow{Q_Pom->FieldByName(QStringLiteral("rep_par")).AsString(), Q_Pom->FieldByName(QStringLiteral("rep_ses")).AsString(),
                            Q_Pom->FieldByName(QStringLiteral("rep_sql")).AsString()};
        Q_Pom->Close();
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        kv::ShowError(e.Message());
        return false;
    }

    // The parameters are the field expressions of rep_par over the record as it is stored. A
    // modified record is saved first, and they are computed while its page still shows it: a new
    // record's page closes after its save, with the key the database gave it on the page.
    QList<qint64> params;
    QString notInteger;
    auto computeParams = [&] {
        if (!row)
            return;
        const QStringList items = row->par.split(u';');
        for (int k = 0; k < items.size() && !items.at(k).isEmpty() && notInteger.isEmpty(); ++k) {
            const QString value = DetailFields()->EvalFieldExpr(items.at(k), false).trimmed();
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            if (ok)
                params << number;
            else
                notInteger = QStringLiteral("\"%1\" není platné celé číslo.").arg(value);
        }
    };
    if (page->DetailModified) {
        if (!DetailSave()->Flow.Save(computeParams))
            return false;
    } else {
        computeParams();
    }
    if (!row)
        return false;
    if (!notInteger.isEmpty()) {
        kv::ShowError(notInteger);
        return false;
    }
    try {
        const QString sql = reportsql::ExpandUserMacro(*Q_Pom, row->sql, u'\'');
        if (!Q_Report) {
            Q_Report = new db::Query(DM->IBDB, TR_List, this); // read-only: a report writes nothing
            Q_Report->setObjectName(QStringLiteral("Q_Report"));
        }
        Q_Report->Close();
        Q_Report->SetSQL(sql);
        Q_Report->Prepare();
        for (int k = 0; k < params.size(); ++k)
            Q_Report->Params(k).SetInteger(params.at(k));
        Q_Report->Open();
        ReportData.readQuery(*Q_Report);
        ReportData.setValue(QStringLiteral("nazev"), title);
        // Only an open page keeps its report; a saved new record's page has closed.
        page->ReportPrepared = DetailSave()->DetailOpen();
        ReportName = row->ses;
        return true;
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        if (Q_Report)
            Q_Report->Close();
        kv::ShowError(e.Message());
        return false;
    }
}

void T_frmVLChild::btnPrintClick()
{
    if (PrepareReport())
        report::PrintTemplate(report::Folder::Reports, ReportName, ReportData, ReportMode);
}
