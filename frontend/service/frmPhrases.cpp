/*
 * Shows the stored phrase for a letter: the combo offers A to Z with none chosen, and picking a
 * letter reads that letter's phrase for the current user through PastePhrase in a transaction of
 * its own. The editor then shows the phrase's RTF, or empties when the letter has none.
 */
#include "frmPhrases.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/detail/uPhrases.h"
#include "platform/db/Database.h"
#include "platform/office/RtfReader.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

T_frmPhrase::T_frmPhrase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("_frmPhrase"));
    // Publishes the window through the global pointer; the destructor clears it only while it
    // still points here.
    _frmPhrase = this;
    setWindowTitle(QStringLiteral("Knihovna frází"));
    resize(626, 289);
    rceText = new QTextEdit(this);
    rceText->setObjectName(QStringLiteral("rceText"));
    // The keys that store and insert a phrase in a rich-text field are Ctrl+Alt+letter.
    Label1 = new QLabel(QStringLiteral("Ctrl + Alt + "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboLetter = new QComboBox(this);
    cboLetter->setObjectName(QStringLiteral("cboLetter"));
    btnOK = new QPushButton(QStringLiteral("Uložit"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(cboLetter);
    row->addStretch(1);
    row->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rceText, 1);
    layout->addLayout(row);
    // Fills the letters before the handler is connected; activated fires only on a user's choice
    // in any case.
    FormCreate();
    connect(cboLetter, &QComboBox::activated, this, &T_frmPhrase::cboLetterChange);
}

T_frmPhrase::~T_frmPhrase()
{
    if (_frmPhrase == this)
        _frmPhrase = nullptr;
}

void T_frmPhrase::FormCreate()
{
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        cboLetter->addItem(QString(QChar(c)));
    // Index -1 leaves no letter chosen, so currentText is empty until the user picks one.
    cboLetter->setCurrentIndex(-1);
}

void T_frmPhrase::cboLetterChange()
{
    // Without a letter or a data module there is nothing to read.
    if (cboLetter->currentText().isEmpty() || !DM)
        return;
    // Read in a short transaction of its own, leaving the shell's work alone.
    db::Transaction tr(DM->IBDB);
    // The query and transaction live on the stack and are released when the handler returns.
    db::Query q(DM->IBDB, &tr);
    QString rtf;
    try {
        rtf = PastePhrase(q, cboLetter->currentText().at(0), UserGid);
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
        return;
    }
    // A letter with no phrase empties the editor rather than loading empty RTF.
    if (rtf.isEmpty())
        rceText->clear();
    else
        kv::RtfToDocument(rtf, *rceText->document());
}
