#pragma once
// A line edit for a directory with a browse button beside it. The button runs a directory
// dialog (shown through the dialog seam, so tests script it):
//   1. ButtonClicked is emitted, before the dialog opens;
//   2. the dialog starts in the edit's directory (PrepareDialog);
//   3. on OK, AfterDialog(name, action) is emitted with the chosen directory; a handler
//      connected directly may change the name or clear action;
//   4. when action is still set, the edit takes the name.
// A cancelled dialog changes nothing and emits nothing further.
#include <QString>
#include <QWidget>

class QFileDialog;
class QLineEdit;
class QToolButton;

namespace kv {

class DirectoryEdit : public QWidget {
    Q_OBJECT
public:
    explicit DirectoryEdit(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);

    QLineEdit *LineEdit() const { return m_edit; }
    QToolButton *Button() const { return m_button; }

    // The caption of the directory dialog.
    QString DialogTitle() const { return m_dialogTitle; }
    void SetDialogTitle(const QString &title) { m_dialogTitle = title; }

    // What a click on the browse button does.
    void Browse();

signals:
    void ButtonClicked();
    void AfterDialog(QString &name, bool &action);

protected:
    // Sets the dialog up for the edit's kind of name and its current text.
    virtual void PrepareDialog(QFileDialog &dialog) const;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    QString m_dialogTitle;
};

} // namespace kv
