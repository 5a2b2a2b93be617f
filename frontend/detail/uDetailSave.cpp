/*
 * DetailSaveFlow drives validating, saving, copying and closing a detail page through the SaveHost
 * callbacks, and keeps only the flags ValidationOk, CopyOpened and m_keepCarry. Save runs
 * ValidateDetail, builds the plan with BuildSave and runs it with RunSave. For a new record it
 * then calls CloseDetail, which goes through AskSaveChanges and may itself call Save. This
 * re-entry is why the methods check DetailOpen again after each call that can close the page. The
 * free functions build a list record's delete question, its key columns and the refusal shown when
 * there is no key.
 */
#include "frontend/detail/uDetailSave.h"

#include "frontend/core/uDNGlot.h"
#include "frontend/detail/uSaveChecks.h"

namespace detailsave {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

bool DetailSaveFlow::ValidateDetail()
{
    // A page that is not open counts as valid, so the flag is reset before that check.
    ValidationOk = true;
    if (!m_host.DetailOpen())
        return true;
    const QList<savesql::SaveField> fields = m_host.SaveFields();
    // Checks run in order: required fields, then the view's conditions, then the compiled-in
    // rules. The first failure shows its message and stops. The returned gid is looked up to name
    // the field in the message.
    const int empty = savecheck::FirstEmptyRequired(fields, m_host.Page());
    if (empty != -1) {
        QString title;
        for (const savesql::SaveField &f : fields)
            if (f.gid == empty)
                title = Translate(f.title);
        m_host.ShowMessage(savecheck::RequiredMissingText(title));
        ValidationOk = false;
        // Focus moves only after the message has been shown.
        m_host.FocusField(empty);
        return false;
    }
    const QString failed = savecheck::CheckConditions(m_host.Conditions(), fields, m_host.Page(), m_host.Calcul());
    if (!failed.isEmpty()) {
        m_host.ShowMessage(savecheck::ConditionsFailedText() + CrLf + failed);
        ValidationOk = false;
        return false;
    }
    const QString relations = m_host.SomeRelation();
    if (!relations.isEmpty()) {
        m_host.ShowMessage(savecheck::RelationsFailedText() + CrLf + relations);
        ValidationOk = false;
        return false;
    }
    return true;
}

bool DetailSaveFlow::Save(const std::function<void()> &whileStored)
{
    if (!m_host.DetailOpen())
        return false;
    m_host.ReopenDetail();
    if (!ValidateDetail())
        return false;
    const QList<savesql::SaveField> fields = m_host.SaveFields();
    const savesql::SavePlan plan = savesql::BuildSave(fields, m_host.Mode(), m_host.Page(),
                                                      [this](const QString &procedure) { return m_host.DrawKey(procedure); });
    const savesql::RunResult result = m_host.RunSave(plan);
    if (!result.ok) {
        // Nothing of the record was written: the page stays open with its changes.
        m_host.ShowMessage(result.message);
        m_host.SetModified(true);
        ValidationOk = false;
        return false;
    }
    // The keys the database gave a new record are the record's from now on.
    for (const auto &[gid, key] : result.returnedKeys)
        for (const savesql::SaveField &f : fields)
            if (f.gid == gid)
                m_host.Page().SetValue(f.title, key);
    // The carry list is set before the page can close, so a close with keepCarry keeps the new
    // list.
    m_host.SetCarryList(plan.carry);
    m_host.ReopenDetail();
    m_host.Saved(plan);
    m_host.SetModified(false);
    if (whileStored)
        whileStored();
    // Because the page was just marked unmodified, CloseDetail asks nothing here. On a page
    // Save-and-copy opened, CopyOpened makes that close refused once, and the page stays.
    if (m_host.Mode() == savesql::SaveMode::Insert)
        CloseDetail();
    return true;
}

void DetailSaveFlow::SaveCopy()
{
    if (!m_host.DetailOpen())
        return;
    // The carried values survive the closing this save causes, and no later one.
    m_keepCarry = true;
    const bool saved = Save();
    // Cleared here as well, because an edit-mode save does not close the page and so never reaches
    // the reset in CloseDetail.
    m_keepCarry = false;
    if (!saved)
        return;
    m_host.OpenCopy();
    // Set after OpenCopy, so it applies to the new page and not to the one just saved.
    CopyOpened = true;
}

void DetailSaveFlow::Exit()
{
    // Cleared first so that the close action itself is never refused.
    CopyOpened = false;
    CloseDetail();
}

bool DetailSaveFlow::AskSaveChanges()
{
    if (m_host.Modified()) {
        switch (m_host.AskSaveChanges()) {
        case Answer::Yes:
            // The answer Yes closes only when Save succeeds; a failed save keeps the page.
            return Save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            return false;
        }
    }
    // Reached only for an unmodified page: the first such close request after Save-and-copy is
    // refused, and later ones pass.
    const bool mayClose = !CopyOpened;
    CopyOpened = false;
    return mayClose;
}

bool DetailSaveFlow::CloseDetail()
{
    if (!m_host.DetailOpen())
        return true;
    if (!AskSaveChanges())
        return false;
    // A new record saved by the answer Yes has closed its page already.
    if (!m_host.DetailOpen())
        return true;
    m_host.ReopenDetail();
    ValidationOk = true;
    m_host.TakeDownDetail(m_keepCarry);
    m_keepCarry = false;
    return true;
}

void DetailSaveFlow::PageChanged(bool toList)
{
    if (toList) {
        if (m_host.DetailOpen() && !CloseDetail())
            m_host.ShowDetailPage();
        return;
    }
    if (m_host.DetailOpen())
        return;
    if (m_host.DetailActionEnabled())
        m_host.OpenCurrentRecord();
    else
        m_host.ShowListPage();
}

void DetailSaveFlow::NewRecordKey()
{
    if (m_host.DetailOpen())
        SaveCopy();
    else
        m_host.NewRecord();
}

QString DeleteQuestion(const QString &vieWngGid, const std::function<QString(int wngGid)> &warningText, bool *ask)
{
    const QString plain = Translate(QStringLiteral("Chcete opravdu řádek smazat?"));
    const QString w = vieWngGid.trimmed();
    *ask = true;
    // Empty or "0" gives the plain question, and "-1" gives no question. A text that is not a
    // number never calls warningText.
    if (w.isEmpty() || w == QLatin1String("0"))
        return plain;
    if (w == QLatin1String("-1")) {
        *ask = false;
        return {};
    }
    bool isNumber = false;
    const int gid = w.toInt(&isNumber);
    const QString warning = isNumber ? warningText(gid) : QString();
    if (warning.isEmpty())
        return plain;
    return Translate(warning) + CrLf + plain;
}

QList<savesql::DeleteKey> DeleteKeysOf(const QList<meta::DnColumn> &listColumns, const QStringList &recordTexts,
                                       const QList<db::FieldKind> &kinds)
{
    QList<savesql::DeleteKey> keys;
    // Stops at the shorter of the two lists; a position with no kind counts as Unknown and so as
    // non-numeric.
    for (qsizetype i = 0; i < listColumns.size() && i < recordTexts.size(); ++i)
        if (listColumns[i].col_key == meta::KeyColumn) {
            const db::FieldKind kind = kinds.value(i, db::FieldKind::Unknown);
            const bool numeric = kind == db::FieldKind::Integer || kind == db::FieldKind::Number;
            keys << savesql::DeleteKey{listColumns[i].col_tab, listColumns[i].col_col, recordTexts[i], numeric};
        }
    return keys;
}

QString DeleteRefusal(const QList<meta::DnColumn> &listColumns)
{
    QString table;
    for (const meta::DnColumn &c : listColumns) {
        // Any key column means deleting is allowed. The named table is the first non-blank col_tab
        // among the columns seen before that point.
        if (c.col_key == meta::KeyColumn)
            return {};
        if (table.isEmpty())
            table = c.col_tab.trimmed();
    }
    return savesql::NoKeyColumnText(table, true);
}

} // namespace detailsave
