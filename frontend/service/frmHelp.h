#pragma once
// The help window: the free notes of each view (dn_views.vie_doc) as rich text. The left column
// holds a button for each view the user may see (views of type 1, type 0 in developer mode);
// a click saves the open notes and opens that view's. Closing the window saves the open notes.
// Each save is committed at once in the window's own transaction, so the notes panel of a view
// window never waits on it.
//
// Callers set HelpViewTitle (a view's title, or a tab caption "n. title") before showing the
// window; an empty title shows the index page.
#include <QDialog>
#include <QString>

class QFontComboBox;
class QScrollArea;
class QSpinBox;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;
namespace db {
class Query;
class Transaction;
} // namespace db
namespace kv {
class GradientButton;
}

class T_frmHelp;
inline T_frmHelp *_frmHelp = nullptr;

class T_frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit T_frmHelp(QWidget *parent = nullptr);
    ~T_frmHelp() override;

    QString HelpViewTitle;

    QWidget *Panel1;
    QScrollArea *scbHelp;
    QWidget *scbHelpContents;
    kv::GradientButton *scpHelp;
    QToolBar *ToolBar1;
    QToolButton *ToolButton11, *ToolButton12, *ToolButton13;
    QSpinBox *speFont;
    QFontComboBox *cboFonty;
    QTextEdit *RichEdit1;
    db::Transaction *TR_Help;
    db::Query *Q_Help;

    void FormActivate();
    // Saves the open notes; false (with the database's message shown) when the save was refused.
    bool FormClose();
    void HelpButtonClick(QWidget *button);
    void cboFontyChange();
    void speFontChange();
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton13Click();
    void LoadHelpText(const QString &title);
    bool SaveHelpText();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};
