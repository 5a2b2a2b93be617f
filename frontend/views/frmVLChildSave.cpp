#include "frmVLChildSave.h"

#include "frmVLChild.h"
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/frmVLChildFields.h"
#include "frontend/detail/uDetailRules.h"
#include "frontend/detail/uSaveChecks.h"
#include "frontend/detail/uSaveRun.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlot.h"
#include "platform/office/RtfWriter.h"
#include "platform/ui/ListGrid.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

// The page's fields as the save reads and writes them: through the field behaviour's primitives.
class TDetailSave::Fields : public savesql::SavePage {
public:
    Fields(TDetailPage *page, TDetailFields *fields) : m_page(page), m_fields(fields) {}

    std::optional<QString> Value(int gid) const override { return m_fields->GetCompValue(gid, true); }
    QString Evaluate(const QString &expression) override { return m_fields->EvalFieldExpr(expression, true); }
    void SetValue(const QString &title, const QString &value) override { m_fields->SetCompValue(title, value); }
    QString MemoContent(int gid) const override
    {
        const DetailControl *e = m_page->Entry(gid);
        auto *memo = e ? qobject_cast<QTextEdit *>(e->control) : nullptr;
        if (!memo || memo->document()->isEmpty())
            return {};
        if (detailrules::HasOption(e->field.col_par, QStringLiteral("RICH")))
            return kv::DocumentToRtf(*memo->document());
        // A plain memo keeps its lines as the system writes text: CR LF between them.
        return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    }
    QString PlainText(int gid) const override
    {
        const DetailControl *e = m_page->Entry(gid);
        if (!e || !e->control)
            return {};
        if (auto *memo = qobject_cast<QTextEdit *>(e->control))
            return memo->toPlainText();
        if (auto *edit = qobject_cast<QLineEdit *>(e->control))
            return edit->text();
        return m_fields->GetCompValue(gid, true).value_or(QString());
    }

private:
    TDetailPage *m_page;
    TDetailFields *m_fields;
};

TDetailSave::TDetailSave(T_frmVLChild *window, TDetailPage *page, TDetailFields *fields)
    : QObject(window), m_window(window), m_page(page), m_fields(fields), m_pageValues(std::make_unique<Fields>(page, fields))
{
    setObjectName(QStringLiteral("DetailSave"));
    page->DetailBuilt = [this] { Loaded(); };
    connect(page->actSave, &QAction::triggered, this, [this] { Flow.Save(); });
    connect(page->actSaveCopy, &QAction::triggered, this, [this] { Flow.SaveCopy(); });
    connect(page->actExit, &QAction::triggered, this, [this] { Flow.Exit(); });
    // Ctrl+N reaches the window's actNew, which saves and copies while a record is open: one
    // action for the key, so it never opens a new record that drops the page's edits.
    page->actSaveCopy->setShortcut(QKeySequence());
}

TDetailSave::~TDetailSave() = default;

savesql::SaveMode TDetailSave::Mode() const
{
    return m_page->DetailMode == QLatin1String("insert") ? savesql::SaveMode::Insert : savesql::SaveMode::Edit;
}

std::optional<QString> TDetailSave::shownNow(const DetailControl &entry)
{
    if (!entry.control)
        return std::nullopt;
    return savesql::ComparedValue(entry.kind, entry.gid, *m_pageValues);
}

void TDetailSave::Loaded()
{
    m_baseline.clear();
    db::Query *record = m_page->Q_DetailData;
    const bool edit = Mode() == savesql::SaveMode::Edit;
    const bool haveRow = record->Active() && !record->Eof();
    for (const DetailControl &e : m_page->Entries()) {
        Baseline b;
        if (db::Field *field = record->Active() ? record->FindField(e.field.col_tit) : nullptr) {
            b.kind = field->Kind();
            // A new record has no current text, whatever row the record query still shows. A
            // blob is read by its control and compared by its stored value, never kept here.
            if (edit && haveRow && b.kind != db::FieldKind::Blob && b.kind != db::FieldKind::TextBlob)
                b.recordText = field->AsString();
        }
        if (edit && haveRow)
            b.shown = shownNow(e);
        m_baseline.insert(e.gid, b);
    }
    if (!edit || !haveRow)
        return;
    const QHash<int, savesql::StoredValue> stored = savesql::ReadStoredValues(*m_page->Q_DetailPom, SaveFields());
    for (auto it = stored.begin(); it != stored.end(); ++it)
        m_baseline[it.key()].stored = it.value();
}

QList<savesql::SaveField> TDetailSave::SaveFields()
{
    QList<savesql::SaveField> fields;
    db::Query *record = m_page->Q_DetailData;
    const bool missing = Mode() == savesql::SaveMode::Edit && (!record->Active() || record->Eof());
    for (const DetailControl &e : m_page->Entries()) {
        savesql::SaveField f = savesql::SaveFieldOf(e.field);
        f.recordMissing = missing;
        const Baseline b = m_baseline.value(e.gid);
        f.dataKind = b.kind;
        f.recordText = b.recordText;
        f.shownValue = b.shown;
        f.storedValue = b.stored;
        fields << f;
    }
    return fields;
}

savesql::SavePage &TDetailSave::Page()
{
    return *m_pageValues;
}

TCalcul &TDetailSave::Calcul()
{
    return *m_window->Calcul;
}

QString TDetailSave::Conditions() const
{
    return m_page->DetailConditions;
}

QString TDetailSave::SomeRelation()
{
    auto value = [this](const QString &title, bool forSaving) { return m_fields->EvalFieldExpr(title, forSaving); };
    auto workPrintNumber = [this](qint64 contract) {
        db::Query &q = *m_page->Q_Pom;
        int number = 0;
        try {
            q.Close();
            q.SetSQL(QStringLiteral("select distinct dil_cti from t_dila inner join t_smlouvy on dil_gid = sml_dil_gid "
                                    "where sml_gid = :sml"));
            q.Prepare();
            q.ParamByName(QStringLiteral("sml")).SetInteger(contract);
            q.Open();
            if (!q.Eof())
                number = int(q.Fields(0).AsInteger());
            q.Close();
        } catch (const db::DbError &) {
            // A database without the tables of that view has no work to compare with.
        }
        return number;
    };
    return savecheck::SomeRelation(m_page->DetailViewGid.toInt(), value, workPrintNumber);
}

qint64 TDetailSave::DrawKey(const QString &procedure)
{
    return savesql::DrawKey(*m_window->SP, procedure);
}

savesql::RunResult TDetailSave::RunSave(const savesql::SavePlan &plan)
{
    const savesql::RunResult result = savesql::RunSave(*m_window->TR_Detail, plan);
    if (result.ok && DM && DM->TR_Pom->Active()) {
        try {
            DM->TR_Pom->Commit();
        } catch (const db::DbError &) {
            try {
                DM->TR_Pom->Rollback();
            } catch (const db::DbError &) {
            }
        }
    }
    return result;
}

void TDetailSave::Saved(const savesql::SavePlan &plan)
{
    m_page->ShowSavedNote();
    if (Mode() != savesql::SaveMode::Edit) {
        m_savedInsert = true;
        // The new record's key as the list knows its rows: the page's fields titled as the
        // view's vie_par fields. A key the page does not hold (the database gave it) leaves the
        // list to be read again.
        QString keys;
        for (const QString &name : m_window->View.vie_par.split(u';', Qt::SkipEmptyParts)) {
            QString value;
            for (const DetailControl &e : m_page->Entries())
                if (e.field.col_tit.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                    value = m_pageValues->Value(e.gid).value_or(QString()).trimmed();
            if (value.isEmpty()) {
                keys.clear();
                break;
            }
            keys += value + u';';
        }
        if (keys.isEmpty())
            m_insertKeyUnknown = true;
        else
            m_insertedKeys << keys;
        return;
    }
    m_savedEdit = true;
    // The fields written show what is stored now: their texts, shown values and stored values
    // are taken again (the record was read again after the commit). The others keep what the
    // record showed when it was read, so another user's change to them stays guarded.
    db::Query *record = m_page->Q_DetailData;
    const bool haveRow = record->Active() && !record->Eof();
    for (const int gid : plan.written) {
        const DetailControl *e = m_page->Entry(gid);
        if (!e)
            continue;
        Baseline &b = m_baseline[gid];
        db::Field *field = haveRow ? record->FindField(e->field.col_tit) : nullptr;
        if (field && field->Kind() != db::FieldKind::Blob && field->Kind() != db::FieldKind::TextBlob)
            b.recordText = field->AsString();
        // A table that got its row by this save: its new key is the record's key from now on.
        if (e->field.col_key == meta::KeyColumn && savesql::HasTable(plan.newKeyTables, e->field.col_tab) && b.recordText.trimmed().isEmpty())
            b.recordText = m_pageValues->Value(gid).value_or(QString());
        b.shown = shownNow(*e);
    }
    const QHash<int, savesql::StoredValue> stored = savesql::ReadStoredValues(*m_page->Q_DetailPom, SaveFields());
    for (const int gid : plan.written) {
        Baseline &b = m_baseline[gid];
        if (stored.contains(gid))
            b.stored = stored.value(gid);
        else
            b.stored.reset();
    }
}

bool TDetailSave::Modified() const
{
    return m_page->DetailModified;
}

void TDetailSave::SetModified(bool modified)
{
    m_page->DetailModified = modified;
}

void TDetailSave::SetCarryList(const QStringList &carry)
{
    m_page->CarryList = carry;
}

void TDetailSave::ShowMessage(const QString &text)
{
    kv::ShowWarning(Translate(text));
}

detailsave::Answer TDetailSave::AskSaveChanges()
{
    // The program is being ended from outside and nobody is there to answer: the record closes
    // as with "Ne", storing nothing more than was stored.
    if (kv::StopRequested())
        return detailsave::Answer::No;
    switch (kv::MessageDlg(Translate(QStringLiteral("Uložit změny?")), kv::MsgKind::Confirmation, kv::Buttons::YesNoCancel)) {
    case kv::Button::Yes:
        return detailsave::Answer::Yes;
    case kv::Button::No:
        return detailsave::Answer::No;
    default:
        return detailsave::Answer::Cancel;
    }
}

void TDetailSave::FocusField(int gid)
{
    QWidget *control = m_page->Control(gid);
    if (!control)
        return;
    // The control's page of pgcDetail is shown first, so the control can take the focus.
    for (int i = 0; i < m_page->pgcDetail->count(); ++i) {
        QWidget *page = m_page->pgcDetail->widget(i);
        if (page->isAncestorOf(control)) {
            m_page->pgcDetail->setCurrentWidget(page);
            break;
        }
    }
    control->setFocus();
}

void TDetailSave::ReopenDetail()
{
    m_page->ReopenDetail();
}

void TDetailSave::TakeDownDetail(bool keepCarry)
{
    {
        kv::WaitCursor hourglass;
        TDetailPage::Rebuilding takingDown(*m_page);
        m_open = false;
        m_page->pgcDetail->setCurrentIndex(0);
        m_page->RemoveDetailComponents();
        m_page->ReportPrepared = false;
        if (!keepCarry)
            m_page->CarryList.clear();
        m_window->pgcVL->setCurrentWidget(m_window->tbsList);
    }
    if (m_window->TR_Detail->Active()) {
        try {
            m_window->TR_Detail->Commit();
        } catch (const db::DbError &) {
            try {
                m_window->TR_Detail->Rollback();
            } catch (const db::DbError &) {
            }
        }
    }
    m_window->setWindowTitle(m_window->ListCaption);
    // Back to the list, which is not read again: an edited record's row is read again in its
    // place, the rows of records saved as new are read by their keys and put in at the current
    // row, and the work of the list side is committed as a refresh commits it. A row that cannot
    // be read so has the list reloaded (on the record left); a record closed unchanged leaves the
    // list as it is. Ctrl+R reloads the whole list.
    const QString keys = m_page->DetailKeys;
    bool reload = m_savedEdit && !m_window->RereadCurrentRow(keys);
    if (m_savedInsert && !reload) {
        m_window->CommitListWork();
        reload = m_insertKeyUnknown || !m_window->InsertSavedRows(m_insertedKeys);
    }
    m_savedEdit = m_savedInsert = m_insertKeyUnknown = false;
    m_insertedKeys.clear();
    if (reload)
        m_window->actRefreshExecute();
    m_window->LoadActions(QStringLiteral("0"));
    m_window->ApplyRights();
    m_window->ApplyListSize();
    m_window->dbgChild->setFocus();
}

void TDetailSave::OpenCopy()
{
    m_page->ReportPrepared = false;
    m_page->DetailMode = QStringLiteral("insert");
    m_window->openDetailPage();
}

void TDetailSave::ShowDetailPage()
{
    m_window->pgcVL->setCurrentWidget(m_window->tbsDetail);
}

void TDetailSave::ShowListPage()
{
    m_window->pgcVL->setCurrentWidget(m_window->tbsList);
}

bool TDetailSave::DetailActionEnabled() const
{
    return m_window->actDetail->isEnabled();
}

void TDetailSave::OpenCurrentRecord()
{
    m_window->actDetail->trigger();
}

void TDetailSave::NewRecord()
{
    m_window->actNew->trigger();
}
