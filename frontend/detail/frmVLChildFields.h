#pragma once
// The behaviour of the fields of a view window's detail page: what the generated controls do
// while the user works. The page (TDetailPage) reports its controls' events here (Events); this
// class colours a field while it is edited, checks required, unique and date input when a field
// is left, runs the change rules of col_chg from field to field, opens the look-up window for
// COMBO and NECMB fields and copies the chosen row, picks colours, toggles the carried mark of a
// field from its label and offers phrases and text styles in memo fields.
//
// It is also the page's side of the field rules (fieldrules::FieldPage) and gives the three
// primitives the save, the actions and the reports use: GetCompValue, SetCompValue and
// EvalFieldExpr over the window's formula evaluator.
//
// Queries: the uniqueness check runs on the page's Q_Pom, the list transaction TR_Child, which
// the window commits at its next refresh. The carried mark of a label click is committed at once
// in a short transaction of its own; another user's pending change of it is refused in Czech.
#include "frontend/detail/frmVLChildDetailPage.h"
#include "frontend/detail/uFieldRules.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QColorDialog;
class TCalcul;
class T_frmLookUp;

class TDetailFields : public QObject, public DetailEvents, public fieldrules::FieldPage {
    Q_OBJECT
public:
    // page: the detail page whose controls report here (its Events is set to this object);
    // calcul: the window's formula evaluator. The parent is the window, which outlives the page.
    TDetailFields(TDetailPage *page, TCalcul *calcul, QObject *parent = nullptr);
    ~TDetailFields() override;

    // The look-up window shown by COMBO and NECMB fields (the global one unless set).
    T_frmLookUp *LookUp = nullptr;

    // The phrase library of the window the page sits in: SavePhrase stores what the clipboard
    // holds as the user's phrase of the letter, PastePhrase puts that phrase on the clipboard
    // (rich text, HTML and plain text) and says whether there is one to paste. A memo's phrase
    // keys and its menu go through them; while they are not set a memo offers no phrases.
    std::function<void(QChar letter)> SavePhrase;
    std::function<bool(QChar letter)> PastePhrase;

    // --- the primitives ---
    // The value of the field's control; std::nullopt for MEMO, IMAGE and a gid without a control.
    std::optional<QString> GetCompValue(int gid, bool forSaving) const;
    void SetCompValue(const QString &title, const QString &value);
    QString EvalFieldExpr(const QString &expression, bool forSaving);
    // The text a required field is tested with: the control's value, a MEMO's own plain text;
    // std::nullopt when the field has no value to test (IMAGE, no control).
    std::optional<QString> RequiredCheckText(int gid) const;
    // True when no other row of col_tab holds the value in col_col; the record being edited is
    // left out by its key columns. A field without table or column names that are plain
    // identifiers, and a database error, raise db::DbError.
    bool IsUniqueValue(int tag, int gid, const QString &value);
    // The text of a dn_columns column of the field; empty for gid -1 or no field.
    QString FieldAttribute(int gid, const QString &columnName) const;
    meta::ControlKind FieldKindByTitle(const QString &title) const;
    // Runs the change rules of the field (none for kinds other than EDIT, TIME, DATE, CALC).
    void RunChangeRules(QWidget *control);

    // --- the events of the page's controls ---
    void FieldEnter(QWidget *control) override;
    void FieldExit(QWidget *control) override;
    void FieldExitCheck(QWidget *control) override;
    void FieldChange(QWidget *control) override;
    bool ComboKeyPress(QWidget *control, QKeyEvent *event) override;
    void ComboExit(QWidget *control) override;
    void LookupField(QWidget *control) override;
    void ColourPanelClick(QWidget *control) override;
    void LockButtonClick(kv::LockButton *button) override;
    void LabelClick(QLabel *label) override;
    bool MemoKeyDown(QWidget *control, QKeyEvent *event) override;
    void MemoPhrase(QWidget *control, QChar letter) override;

    // --- fieldrules::FieldPage ---
    QList<fieldrules::PageField> PageFields() const override;
    std::optional<QString> ControlValue(int gid, bool forSaving) const override;
    int GidOfLabel(const QString &title) const override;
    void WriteValue(int gid, const QString &value) override;

private:
    void setEditing(QWidget *control, bool editing);
    // Shows the message of a check (when there is one) and gives the control the focus again.
    void refuse(QWidget *control, const QString &message);
    int ruleGid(const DetailControl &entry) const;

    QPointer<TDetailPage> m_page; // the window frees the page first
    TCalcul *m_calcul;
    fieldrules::ChangeRules m_rules;
    QColorDialog *m_colorDialog = nullptr;
    QWidget *m_refocusing = nullptr; // the control a check gives the focus back to, meanwhile
};
