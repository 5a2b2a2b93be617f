#pragma once
// Saving, copying and closing the record of a view window's detail page: the window's side of
// the save flow (uDetailSave.h). It reads the page's fields through the field behaviour
// (TDetailFields), runs the statements on the window's TR_Detail, draws keys on its SP and takes
// the page down again. Created with the detail page; the window's actSave, actSaveCopy and
// actExit, Ctrl+N on the page, closing and the switch of pgcVL come here.
//
// When a record is built on the page it keeps what the save compares: each field's column type
// and text in the record, what its control shows, and the stored values of its column, all read
// at once on TR_Detail. A save then reads nothing more of the record's result, so another
// user's commit meanwhile (which may replace a memo's blob) cannot fail it.
#include "frontend/detail/uDetailSave.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QPointer>

#include <memory>
#include <optional>

class T_frmVLChild;
class TDetailPage;
class TDetailFields;
struct DetailControl;

class TDetailSave : public QObject, public detailsave::SaveHost {
    Q_OBJECT
public:
    TDetailSave(T_frmVLChild *window, TDetailPage *page, TDetailFields *fields);
    ~TDetailSave() override;

    detailsave::DetailSaveFlow Flow{*this};
    // The window opens a record on the page.
    void Opened() { m_open = true; }

    // --- detailsave::SaveHost ---
    bool DetailOpen() const override { return m_open; }
    savesql::SaveMode Mode() const override;
    QList<savesql::SaveField> SaveFields() override;
    savesql::SavePage &Page() override;
    TCalcul &Calcul() override;
    QString Conditions() const override;
    QString SomeRelation() override;
    qint64 DrawKey(const QString &procedure) override;
    savesql::RunResult RunSave(const savesql::SavePlan &plan) override;
    void Saved(const savesql::SavePlan &plan) override;
    bool Modified() const override;
    void SetModified(bool modified) override;
    void SetCarryList(const QStringList &carry) override;
    void ShowMessage(const QString &text) override;
    detailsave::Answer AskSaveChanges() override;
    void FocusField(int gid) override;
    void ReopenDetail() override;
    void TakeDownDetail(bool keepCarry) override;
    void OpenCopy() override;
    void ShowDetailPage() override;
    void ShowListPage() override;
    bool DetailActionEnabled() const override;
    void OpenCurrentRecord() override;
    void NewRecord() override;

    // The page built a record: what the save compares is taken now.
    void Loaded();

private:
    class Fields;
    // What the save compares of one field, taken when the record was read.
    struct Baseline {
        db::FieldKind kind = db::FieldKind::Unknown;
        QString recordText; // not read for a blob
        std::optional<QString> shown;
        std::optional<savesql::StoredValue> stored;
    };
    std::optional<QString> shownNow(const DetailControl &entry);
    QHash<int, Baseline> m_baseline;
    T_frmVLChild *m_window;
    QPointer<TDetailPage> m_page;
    TDetailFields *m_fields;
    std::unique_ptr<Fields> m_pageValues;
    bool m_open = false;
    // Saves since the page was last taken down, for what the list reads again then.
    bool m_savedEdit = false;
    bool m_savedInsert = false;
    QStringList m_insertedKeys;      // the keys of the records saved as new, in saving order
    bool m_insertKeyUnknown = false; // a record saved as new whose key the page does not hold
};
