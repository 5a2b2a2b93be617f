#pragma once
// Saving, copying and closing the record of a view window's detail page: the window's side of
// the save flow (uDetailSave.h). It reads the page's fields through the field behaviour
// (TDetailFields), runs the statements on the window's TR_Detail, draws keys on its SP and takes
// the page down again. Created with the detail page; the window's actSave, actSaveCopy and
// actExit, Ctrl+N on the page, closing and the switch of pgcVL come here.
#include "frontend/detail/uDetailSave.h"

#include <QObject>
#include <QPointer>

#include <memory>

class T_frmVLChild;
class TDetailPage;
class TDetailFields;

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

private:
    class Fields;
    T_frmVLChild *m_window;
    QPointer<TDetailPage> m_page;
    TDetailFields *m_fields;
    std::unique_ptr<Fields> m_pageValues;
    bool m_open = false;
};
