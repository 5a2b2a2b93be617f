// The detail page of the view window: opening a record or a new one on the page tbsDetail, whose
// contents (TDetailPage, frmVLChildDetailPage.h) are built from the view's metadata.
#include "frmVLChild.h"

#include "frmVLChildDetailPage.h"
#include "frmVLChildFields.h"
#include "uDetailRules.h"

#include "frontend/core/uDNGlot.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabStrip.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

TDetailPage *T_frmVLChild::DetailPage()
{
    if (auto *page = tbsDetail->findChild<TDetailPage *>(QString(), Qt::FindDirectChildrenOnly))
        return page;
    auto *page = new TDetailPage(Q_Pom->DatabaseObj(), TR_Detail, Q_Pom, tbsDetail);
    auto *layout = new QVBoxLayout(tbsDetail);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->HostWindow = this;
    page->ShowDetailPage = [this] {
        if (pgcVL->currentWidget() == tbsList)
            pgcVL->setCurrentWidget(tbsDetail);
    };
    page->LoadDetailActions = [this] { LoadActions(QStringLiteral("1")); };
    page->SidePanelVisible = [this] { return SidePanelShown(); };
    new TDetailFields(page, Calcul, this); // the page's controls report to it
    connectDetailActions();
    return page;
}

TDetailFields *T_frmVLChild::DetailFields()
{
    return dynamic_cast<TDetailFields *>(DetailPage()->Events);
}

void T_frmVLChild::openDetailPage()
{
    TDetailPage *page = DetailPage();
    DetailSource source;
    source.view = View;
    source.KeyColumn = KeyColumn;
    source.KeyValue = KeyValue;
    source.ParamPairs = ParamPairs;
    source.ColorLight = accentColour();
    source.ColorDark = accentColour().darker(115);
    page->OpenDetail(source);
}

void T_frmVLChild::actDetailExecute()
{
    if (CurrentRecNo() == 0 && OpenRecordId <= 0)
        return;
    TDetailPage *page = DetailPage();
    page->DetailKeys = detailrules::DetailKeysFor(OpenRecordId, View.vie_par,
                                                  [this](const QString &field) { return ListFieldValue(field); });
    page->DetailMode = QStringLiteral("edit");
    page->DetailViewGid = QString::number(View.vie_gid);
    actRefreshExecute();
    page->actSaveCopy->setEnabled(actNew->isEnabled());
    openDetailPage();
}

void T_frmVLChild::actNewExecute()
{
    if (tbcChild->tabText(CurrentTab).contains(QLatin1String("=>")) && MasterValue == QLatin1String("-1")) {
        kv::ShowInformation(Translate(QStringLiteral("Nelze založit závislou položku, hlavní seznam je prázdný.")));
        return;
    }
    TDetailPage *page = DetailPage();
    page->DetailMode = QStringLiteral("insert");
    page->DetailViewGid = QString::number(View.vie_gid);
    actRefreshExecute();
    GoToRecord(1);
    openDetailPage();
}

void T_frmVLChild::actDeleteExecute()
{
}

void T_frmVLChild::CloseDetail()
{
    pgcVL->setCurrentWidget(tbsList);
}

bool T_frmVLChild::DetailShown() const
{
    return pgcVL->currentWidget() == tbsDetail;
}
