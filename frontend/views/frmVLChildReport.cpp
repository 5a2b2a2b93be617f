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
    if (page->DetailModified && !DetailSave()->Flow.Save())
        return false;
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("select * from dn_reports where rep_tit = :tit"));
        Q_Pom->Prepare();
        Q_Pom->ParamByName(QStringLiteral("tit")).SetString(title);
        Q_Pom->Open();
        if (Q_Pom->Eof()) {
            Q_Pom->Close();
            return false;
        }
        const QString par = Q_Pom->FieldByName(QStringLiteral("rep_par")).AsString();
        const QString ses = Q_Pom->FieldByName(QStringLiteral("rep_ses")).AsString();
        QString sql = Q_Pom->FieldByName(QStringLiteral("rep_sql")).AsString();
        Q_Pom->Close();
        sql = reportsql::ExpandUserMacro(*Q_Pom, sql, u'\'');

        if (!Q_Report) {
            Q_Report = new db::Query(DM->IBDB, TR_List, this); // read-only: a report writes nothing
            Q_Report->setObjectName(QStringLiteral("Q_Report"));
        }
        Q_Report->Close();
        Q_Report->SetSQL(sql);
        Q_Report->Prepare();
        const QStringList items = par.split(u';');
        for (int k = 0; k < items.size() && !items.at(k).isEmpty(); ++k) {
            const QString value = DetailFields()->EvalFieldExpr(items.at(k), false).trimmed();
            bool ok = false;
            const qint64 number = value.toLongLong(&ok);
            if (!ok)
                throw db::DbError(QStringLiteral("\"%1\" není platné celé číslo.").arg(value));
            Q_Report->Params(k).SetInteger(number);
        }
        Q_Report->Open();
        ReportData.readQuery(*Q_Report);
        ReportData.setValue(QStringLiteral("nazev"), title);
        page->ReportPrepared = true;
        ReportName = ses;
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
