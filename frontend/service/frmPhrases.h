#pragma once
// The phrase library: shows the logged-in user's stored phrase for a letter (the phrases the
// view windows store with Ctrl+Alt+letter). The window only shows them; "Uložit" has no action.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

class T_frmPhrase;
inline T_frmPhrase *_frmPhrase = nullptr;

class T_frmPhrase : public QDialog {
    Q_OBJECT
public:
    explicit T_frmPhrase(QWidget *parent = nullptr);
    ~T_frmPhrase() override;

    QTextEdit *rceText;
    QLabel *Label1;
    QComboBox *cboLetter;
    QPushButton *btnOK;

    // Shows the phrase of the chosen letter; a letter without a phrase empties the text.
    void cboLetterChange();

private:
    void FormCreate();
};
