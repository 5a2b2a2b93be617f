#pragma once
// The flow of saving, copying and closing a detail page, and the question of a list record's
// delete, over a small interface of the view window (SaveHost). The window keeps its widgets
// and transactions; this class decides what runs when, so the decisions are tested without
// a window.
//
// Contract:
// - Save (Ctrl+S) validates the page (required fields, the view's conditions, the compiled-in
//   rules; the first that fails shows its message) and builds the statements; a refused plan
//   shows its message. The statements run on the detail transaction all or nothing; an edited
//   record writes only what the user changed, and is refused when another user changed the
//   same columns meanwhile. Only a save that committed counts: the page is then no longer
//   modified, what it wrote is the base of the next save, the carried values are taken,
//   and a new record's page closes (a page Save-and-copy opened refuses that first close and
//   stays, still new). A failed save shows its message and leaves the page open and modified;
//   it never looks saved.
// - Save-and-copy saves, and after a save opens a new record with the carried values.
// - Closing asks "Uložit změny?" while the page is modified: Yes saves and closes only when the
//   save succeeded, No closes, Cancel keeps the page. A page without changes that Save-and-copy
//   opened refuses the first close request that is not the close action (Esc).
// - Switching pgcVL to the list page closes the detail page; when the closing is refused the
//   detail page is shown again. Switching to the detail page opens the current record when that
//   is allowed, else the list stays.
// - Ctrl+N on an open detail page is Save-and-copy; it never opens a new record that drops the
//   page's edits.
#include "frontend/detail/uSaveRun.h"
#include "frontend/detail/uSaveStatements.h"

#include <QString>
#include <QStringList>

#include <functional>

class TCalcul;

namespace detailsave {

enum class Answer { Yes, No, Cancel };

// What the flow asks of the view window.
class SaveHost {
public:
    virtual ~SaveHost() = default;
    // The detail page is built (a record is open on it).
    virtual bool DetailOpen() const = 0;
    virtual savesql::SaveMode Mode() const = 0;
    // The field definitions with the record's column types and texts (insert mode: no texts).
    virtual QList<savesql::SaveField> SaveFields() = 0;
    virtual savesql::SavePage &Page() = 0;
    virtual TCalcul &Calcul() = 0;
    virtual QString Conditions() const = 0; // vie_cnd
    virtual QString SomeRelation() = 0;     // the compiled-in rules' messages
    virtual qint64 DrawKey(const QString &procedure) = 0;
    // Runs the plan on the detail transaction (all or nothing, committed), then commits the data
    // module's transaction.
    virtual savesql::RunResult RunSave(const savesql::SavePlan &plan) = 0;
    // The plan was stored (and the record read again): what the page now shows of the fields it
    // wrote is what is stored, the base of the next save's comparison.
    virtual void Saved(const savesql::SavePlan &plan) { (void)plan; }
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetCarryList(const QStringList &carry) = 0;
    virtual void ShowMessage(const QString &text) = 0;
    virtual Answer AskSaveChanges() = 0; // "Uložit změny?" with Yes, No and Cancel
    virtual void FocusField(int gid) = 0; // its page shown first
    virtual void ReopenDetail() = 0;
    // Takes the page down: components freed, list page shown, the detail transaction committed
    // (rolled back when that fails), caption restored, list refreshed. keepCarry: the carried
    // values stay for the next new record.
    virtual void TakeDownDetail(bool keepCarry) = 0;
    // Opens a new record on the detail page with the carried values.
    virtual void OpenCopy() = 0;
    virtual void ShowDetailPage() = 0;
    virtual void ShowListPage() = 0;
    virtual bool DetailActionEnabled() const = 0;
    virtual void OpenCurrentRecord() = 0; // actDetail
    virtual void NewRecord() = 0;         // actNew
};

class DetailSaveFlow {
public:
    explicit DetailSaveFlow(SaveHost &host) : m_host(host) {}

    // The checks; sets ValidationOk and shows the first failure's message.
    bool ValidateDetail();
    // actSave: true when the record was written and committed. A key the database gave a new
    // record is written into its key field. whileStored runs once the record is stored, while
    // the page still shows it with its keys (a new record's page closes after it).
    bool Save(const std::function<void()> &whileStored = {});
    void SaveCopy();                 // actSaveCopy
    void Exit();                     // actExit
    bool AskSaveChanges();           // may the page close
    bool CloseDetail();              // true when the page is closed
    void PageChanged(bool toList);   // pgcVLChange
    void NewRecordKey();             // Ctrl+N

    // Set by Save-and-copy on the page it opened.
    bool CopyOpened = false;
    bool ValidationOk = true;

private:
    SaveHost &m_host;
    bool m_keepCarry = false;
};

// --- deleting a list record ----------------------------------------------------------------------

// The delete question of a view by its vie_wng_gid: empty with *ask false for -1 (no question);
// "Chcete opravdu řádek smazat?" alone for empty or 0, or a warning without row; otherwise the
// warning's text, CR LF and the question.
QString DeleteQuestion(const QString &vieWngGid, const std::function<QString(int wngGid)> &warningText, bool *ask);

// The key columns (col_key -1) of the list with the record's texts and field kinds of the same
// positions (a key is numeric when its field is an integer or number).
QList<savesql::DeleteKey> DeleteKeysOf(const QList<meta::DnColumn> &listColumns, const QStringList &recordTexts,
                                       const QList<db::FieldKind> &kinds);
// Empty when the list has a key column; else NoKeyColumnText for deleting, naming the list's
// first table.
QString DeleteRefusal(const QList<meta::DnColumn> &listColumns);

} // namespace detailsave
