// The detail page of the view window. Until the page is built its actions only keep the list
// page in front: opening a record, a new record and deleting do nothing yet.
#include "frmVLChild.h"

#include "frontend/core/uDNGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "uDetailSave.h"
#include "uSaveRun.h"

#include <QAction>
#include <QTabWidget>

void T_frmVLChild::actDetailExecute()
{
}

void T_frmVLChild::actNewExecute()
{
}

void T_frmVLChild::actDeleteExecute()
{
    if (actDelete->isEnabled() && CurrentRecNo() > 0) {
        auto warningText = [this](int wngGid) {
            QString text;
            try {
                Q_Pom->SetSQL(QStringLiteral("select wng_txt from dn_warnings where wng_gid = :gid"));
                Q_Pom->Prepare();
                Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(wngGid);
                Q_Pom->Open();
                if (!Q_Pom->Eof())
                    text = Q_Pom->Fields(0).AsString();
                Q_Pom->Close();
            } catch (const db::DbError &) {
                // No warning to show: the plain question is asked.
            }
            return text;
        };
        bool ask = true;
        const QString question = detailsave::DeleteQuestion(QString::number(View.vie_wng_gid), warningText, &ask);
        if (!ask || kv::MessageDlg(question, kv::MsgKind::Warning, kv::Buttons::OkCancel) == kv::Button::Ok) {
            // List column definition i describes grid field i.
            QStringList texts;
            for (int i = 0; i < Q_Data->FieldCount(); ++i)
                texts << Q_Data->Fields(i).AsString();
            const savesql::RunResult result = savesql::RunDelete(*TR_Child, detailsave::DeleteKeysOf(ListColumns, texts));
            if (!result.ok)
                kv::ShowError(Translate(result.message));
            actRefreshExecute();
        }
    }
    ApplyRights();
}

void T_frmVLChild::CloseDetail()
{
    pgcVL->setCurrentWidget(tbsList);
}

bool T_frmVLChild::DetailShown() const
{
    return pgcVL->currentWidget() == tbsDetail;
}
