// The detail page of the view window: opening a record or a new one on the page tbsDetail, whose
// contents (TDetailPage, frmVLChildDetailPage.h) are built from the view's metadata.
#include "frmVLChild.h"

#include "frmVLChildSave.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/detail/uDetailRules.h"
#include "frontend/detail/uDetailSave.h"
#include "frontend/detail/uSaveRun.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TColor.h"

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
    auto *fields = new TDetailFields(page, Calcul, this); // the page's controls report to it
    // A memo's phrases are the window's: on the clipboard as rich text, HTML and plain text.
    fields->SavePhrase = [this](QChar letter) { SavePhrase(letter, LoginGid); };
    fields->PastePhrase = [this](QChar letter) { return PastePhrase(letter, LoginGid); };
    new TDetailSave(this, page, fields);
    connectDetailActions();
    connectPrintButton(page);
    return page;
}

TDetailSave *T_frmVLChild::DetailSave()
{
    DetailPage();
    return findChild<TDetailSave *>(QStringLiteral("DetailSave"), Qt::FindDirectChildrenOnly);
}

void T_frmVLChild::pgcVLChange(int index)
{
    const bool toList = pgcVL->widget(index) == tbsList;
    if (auto *save = findChild<TDetailSave *>(QStringLiteral("DetailSave"), Qt::FindDirectChildrenOnly)) {
        save->Flow.PageChanged(toList);
        return;
    }
    // No record was ever opened: the detail tab opens the current one when allowed.
    if (!toList) {
        if (actDetail->isEnabled())
            actDetail->trigger();
        else
            pgcVL->setCurrentWidget(tbsList);
    }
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
    source.ColorDark = kv::fromTColor(kv::ColorSchemeColors(SchemeIndex).Dark);
    DetailSave()->Opened();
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
    page->actSaveCopy->setEnabled(actNew->isEnabled());
    openDetailPage();
}

void T_frmVLChild::actNewExecute()
{
    // Ctrl+N on an open record saves it and opens a copy.
    if (DetailSave()->DetailOpen()) {
        DetailSave()->Flow.NewRecordKey();
        return;
    }
    if (tbcChild->tabText(CurrentTab).contains(QLatin1String("=>")) && MasterValue == QLatin1String("-1")) {
        kv::ShowInformation(Translate(QStringLiteral("Nelze založit závislou položku, hlavní seznam je prázdný.")));
        return;
    }
    TDetailPage *page = DetailPage();
    page->DetailMode = QStringLiteral("insert");
    page->DetailViewGid = QString::number(View.vie_gid);
    // The list is not read again for a new record: its saved row is put in at the list's first
    // row when the page closes (TDetailSave::TakeDownDetail); Ctrl+R reads the whole list.
    GoToRecord(1);
    openDetailPage();
}

void T_frmVLChild::actDeleteExecute()
{
    if (actDelete->isEnabled() && CurrentRecNo() > 0) {
        auto warningText = [this](int wngGid) {
            QString text;
            try {
                // Prepared once for the window: a delete only reads the row.
                Q_Warning->Close();
                Q_Warning->Prepare();
                Q_Warning->ParamByName(QStringLiteral("gid")).SetInteger(wngGid);
                Q_Warning->Open();
                if (!Q_Warning->Eof())
                    text = Q_Warning->Fields(0).AsString();
                Q_Warning->Close();
            } catch (const db::DbError &) {
                // No warning to show: the plain question is asked.
                Q_Warning->Close();
            }
            return text;
        };
        bool ask = true;
        const QString question = detailsave::DeleteQuestion(QString::number(View.vie_wng_gid), warningText, &ask);
        if (!ask || kv::MessageDlg(question, kv::MsgKind::Warning, kv::Buttons::OkCancel) == kv::Button::Ok) {
            // List column definition i describes grid field i.
            QStringList texts;
            QList<db::FieldKind> kinds;
            for (int i = 0; i < Q_Data->FieldCount(); ++i) {
                texts << Q_Data->Fields(i).AsString();
                kinds << Q_Data->Fields(i).Kind();
            }
            const QString refusal = detailsave::DeleteRefusal(ListColumns);
            const savesql::RunResult result = refusal.isEmpty()
                                                  ? savesql::RunDelete(*TR_Child, detailsave::DeleteKeysOf(ListColumns, texts, kinds))
                                                  : savesql::RunResult{false, refusal};
            if (!result.ok) {
                kv::ShowError(Translate(result.message));
                actRefreshExecute();
            } else if (const QString failed = CommitChildWork(); !failed.isEmpty()) {
                // The record stays: the refused commit undid its deletes.
                kv::ShowError(Translate(savesql::DeleteFailedText(failed)));
                actRefreshExecute();
            } else {
                // The deleted row leaves the list, which is not read again; Ctrl+R reads it whole.
                CommitListWork();
                RemoveCurrentRow();
            }
        }
    }
    ApplyRights();
}

void T_frmVLChild::CloseDetail()
{
    DetailSave()->Flow.CloseDetail();
}

bool T_frmVLChild::DetailShown() const
{
    return pgcVL->currentWidget() == tbsDetail;
}
