/*
 * Runs the notes window: a left column holds one generated button per dn_views row of the current
 * type whose vie_sel passes HasRole, and the right side is a rich-text editor with an edit and
 * formatting toolbar. A non-spontaneous show runs FormActivate, which rebuilds the buttons and
 * loads the text named by HelpViewTitle, or shows an index placeholder when it is empty.
 * HelpViewTitle is the shared state that names the loaded view, and an empty value means there is
 * nothing to save. Clicking a button saves the current text as RTF into vie_doc before loading the
 * chosen one. Closing saves the same way, and a refused save keeps the window open. Every query
 * reuses Q_Help under TR_Help and closes it before setting new SQL.
 */
#include "frmHelp.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "platform/db/Database.h"
#include "platform/office/RtfReader.h"
#include "platform/office/RtfWriter.h"
#include "platform/ui/ColorSchemes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GradientButton.h"
#include "platform/ui/TColor.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object-name prefix that marks the generated view buttons, so FormActivate and FormClose delete
// only those and leave the scroll area's other children alone.
const QString GenButPrefix = QStringLiteral("GenBut");

} // namespace

T_frmHelp::T_frmHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("_frmHelp"));
    // Publishes the window through the global pointer; the destructor clears it only while it
    // still points here.
    _frmHelp = this;
    setWindowTitle(QStringLiteral("Dokumentace"));
    resize(900, 600);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Fixed wider than the 177-pixel button column that FormActivate sizes.
    Panel1->setFixedWidth(195);
    scbHelp = new QScrollArea(Panel1);
    scbHelp->setObjectName(QStringLiteral("scbHelp"));
    scbHelpContents = new QWidget;
    scbHelpContents->setAutoFillBackground(true);
    scbHelp->setWidget(scbHelpContents);
    // The contents keep the size FormActivate gives them (n*30+4), so the area scrolls once the
    // buttons are taller than the visible column.
    scbHelp->setWidgetResizable(false);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(scbHelp);
    scpHelp = new kv::GradientButton(this);
    scpHelp->setObjectName(QStringLiteral("scpHelp"));
    // Never shown; FormActivate still gives it the current colour scheme.
    scpHelp->hide();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Adds a toolbar action whose shortcut and trigger call the given QTextEdit slot on RichEdit1.
    auto edit = [this](const char *name, const QString &caption, const QKeySequence &key, auto slot) {
        QAction *a = ToolBar1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, RichEdit1, slot);
        return a;
    };
    // The standard edit actions carry the platform's own captions, in the platform's language
    // (Czech with Qt's Czech translation loaded at start), as the text area's own menu does.
    const auto standard = [](const char *text) { return QCoreApplication::translate("QWidgetTextControl", text); };
    edit("EditCut1", standard("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &QTextEdit::cut);
    edit("EditCopy1", standard("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &QTextEdit::copy);
    edit("EditPaste1", standard("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &QTextEdit::paste);
    edit("EditSelectAll1", standard("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A), &QTextEdit::selectAll);
    // Delete is wired by hand because QTextEdit has no delete slot: it removes the selection and
    // does nothing when nothing is selected.
    QAction *del = ToolBar1->addAction(standard("Delete"));
    del->setObjectName(QStringLiteral("EditDelete1"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    del->setShortcutContext(Qt::WidgetShortcut);
    connect(del, &QAction::triggered, this, [this] { RichEdit1->textCursor().removeSelectedText(); });
    edit("EditUndo1", standard("&Undo"), QKeySequence(Qt::ALT | Qt::Key_Backspace), &QTextEdit::undo);
    ToolBar1->addSeparator();
    auto style = [this](const char *name, const QString &caption) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton11 = style("ToolButton11", QStringLiteral("B"));
    ToolButton12 = style("ToolButton12", QStringLiteral("I"));
    ToolButton13 = style("ToolButton13", QStringLiteral("U"));
    // Each style button shows its own caption in the style it toggles.
    QFont f = ToolButton11->font();
    f.setBold(true);
    ToolButton11->setFont(f);
    f = ToolButton12->font();
    f.setItalic(true);
    ToolButton12->setFont(f);
    f = ToolButton13->font();
    f.setUnderline(true);
    ToolButton13->setFont(f);
    speFont = new QSpinBox(ToolBar1);
    speFont->setObjectName(QStringLiteral("speFont"));
    speFont->setRange(1, 200);
    ToolBar1->addWidget(speFont);
    cboFonty = new QFontComboBox(ToolBar1);
    cboFonty->setObjectName(QStringLiteral("cboFonty"));
    ToolBar1->addWidget(cboFonty);
    connect(ToolButton11, &QToolButton::clicked, this, &T_frmHelp::ToolButton11Click);
    connect(ToolButton12, &QToolButton::clicked, this, &T_frmHelp::ToolButton12Click);
    connect(ToolButton13, &QToolButton::clicked, this, &T_frmHelp::ToolButton13Click);
    // Both editors change the current character format; FormActivate blocks their signals while
    // presetting them so the preset does not reformat the text.
    connect(speFont, &QSpinBox::valueChanged, this, &T_frmHelp::speFontChange);
    connect(cboFonty, &QFontComboBox::currentFontChanged, this, &T_frmHelp::cboFontyChange);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(ToolBar1);
    right->addWidget(RichEdit1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addLayout(right, 1);

    // When the data module does not exist yet, the transaction and query are built with no
    // database.
    db::Database *database = DM ? DM->IBDB : nullptr;
    TR_Help = new db::Transaction(database, this);
    Q_Help = new db::Query(database, TR_Help, this);
}

T_frmHelp::~T_frmHelp()
{
    if (_frmHelp == this)
        _frmHelp = nullptr;
}

void T_frmHelp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmHelp::FormActivate()
{
    setWindowTitle(Translate(QStringLiteral("Poznámky")));
    // Drops everything up to and including the first blank, so "ab cd" becomes "cd"; a title
    // without a blank stays whole.
    const int blank = HelpViewTitle.indexOf(u' ');
    if (blank >= 0)
        HelpViewTitle = HelpViewTitle.mid(blank + 1);
    {
        const QSignalBlocker a(cboFonty), b(speFont);
        cboFonty->setCurrentFont(RichEdit1->font());
        // pointSize() is -1 for a font sized in pixels, so the spin box then falls back to 10.
        speFont->setValue(RichEdit1->font().pointSize() > 0 ? RichEdit1->font().pointSize() : 10);
    }

    // Deleted immediately because the new buttons reuse the same names and positions; only direct
    // children are searched.
    for (QWidget *old : scbHelpContents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (old->objectName().startsWith(GenButPrefix))
            delete old;
    scbHelp->hide();
    int n = 0;
    try {
        Q_Help->Close();
        Q_Help->SetSQL(QStringLiteral("select vie_tit,vie_sel from dn_views where vie_typ = :typ order by vie_tit"));
        // Developer mode lists views of type 0, otherwise type 1.
        Q_Help->ParamByName(QStringLiteral("typ")).SetInteger(DeveloperMode ? 0 : 1);
        Q_Help->Open();
        for (; !Q_Help->Eof(); Q_Help->Next()) {
            // A skipped row does not advance n, so the shown buttons stay packed without gaps.
            if (!HasRole(Q_Help->FieldByName(QStringLiteral("vie_sel")).AsString()))
                continue;
            const QString title = Q_Help->FieldByName(QStringLiteral("vie_tit")).AsString();
            // The caption is translated, but the tooltip keeps the raw vie_tit because
            // HelpButtonClick loads by tooltip and the lookup needs the stored title.
            auto *button = new QPushButton(Translate(title), scbHelpContents);
            button->setObjectName(GenButPrefix + QString::number(n));
            button->setToolTip(title);
            // Button n sits at y = n*30+2 and is 28 high, so the third button (n=2) covers y 62 to
            // 90.
            button->setGeometry(2, n * 30 + 2, 173, 28);
            connect(button, &QPushButton::clicked, this, [this, button] { HelpButtonClick(button); });
            button->show();
            ++n;
        }
        Q_Help->Close();
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
    }
    // Sized from the buttons actually made, including those made before a database error; with 3
    // buttons it is 94 high, which is the last bottom at 90 plus a margin.
    scbHelpContents->resize(177, n * 30 + 4);
    scbHelp->show();

    if (!HelpViewTitle.isEmpty()) {
        LoadHelpText(HelpViewTitle);
    } else {
        // No view named: the editor shows only the application's index line between blank lines.
        RichEdit1->clear();
        const QString blank3 = QStringLiteral("\n\n\n");
        RichEdit1->setPlainText(blank3 + QStringLiteral("Index aplikace: ") + ApplicationName + blank3);
    }

    scpHelp->SetColorScheme(SchemeIndex);
    const kv::SchemeColors &scheme = kv::ColorSchemeColors(SchemeIndex);
    QPalette text = RichEdit1->palette();
    // The editor's background takes the scheme's light colour and the button column takes its dark
    // colour.
    text.setColor(QPalette::Base, kv::fromTColor(scheme.Light));
    RichEdit1->setPalette(text);
    QPalette column = scbHelpContents->palette();
    column.setColor(QPalette::Window, kv::fromTColor(scheme.Dark));
    scbHelpContents->setPalette(column);
}

void T_frmHelp::HelpButtonClick(QWidget *button)
{
    // A loaded view is saved first; if the save fails the current text stays in place, so unsaved
    // edits are not replaced.
    if (!HelpViewTitle.isEmpty() && !SaveHelpText())
        return;
    LoadHelpText(button->toolTip());
}

void T_frmHelp::LoadHelpText(const QString &title)
{
    QString rtf;
    try {
        Q_Help->Close();
        Q_Help->SetSQL(QStringLiteral("select vie_doc from dn_views where vie_tit = :tit"));
        Q_Help->ParamByName(QStringLiteral("tit")).SetString(title);
        Q_Help->Open();
        // With no matching row the RTF stays empty and the editor is filled from it.
        if (!Q_Help->Eof())
            rtf = Q_Help->Fields(0).AsString();
        Q_Help->Close();
        // Commits to end the read transaction that the select opened.
        TR_Help->Commit();
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
        // On error the editor, title and HelpViewTitle keep the previous view.
        return;
    }
    kv::RtfToDocument(rtf, *RichEdit1->document());
    setWindowTitle(title);
    // Set only after a successful load, so the next save writes to the view actually shown.
    HelpViewTitle = title;
}

bool T_frmHelp::SaveHelpText()
{
    // Converted before the database work, so the RTF written is the editor's content at the moment
    // of the save.
    const QString rtf = kv::DocumentToRtf(*RichEdit1->document());
    try {
        Q_Help->Close();
        // Matches by title, so a title with no row updates nothing.
        Q_Help->SetSQL(QStringLiteral("UPDATE dn_views SET vie_doc = :pBlob where vie_tit = :tit"));
        Q_Help->ParamByName(QStringLiteral("pBlob")).SetTextBlob(rtf);
        Q_Help->ParamByName(QStringLiteral("tit")).SetString(HelpViewTitle);
        Q_Help->ExecSQL();
        TR_Help->Commit();
    } catch (const db::DbError &error) {
        try {
            // Rolls back only a live transaction, and a failing rollback is ignored so the user
            // sees the original error.
            if (TR_Help->Active())
                TR_Help->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(error.Message());
        return false;
    }
    return true;
}

// Saves a loaded view and then schedules the generated buttons anywhere under the window for
// deletion; returns false only when the save failed.
bool T_frmHelp::FormClose()
{
    if (!HelpViewTitle.isEmpty() && !SaveHelpText())
        return false;
    for (QWidget *w : findChildren<QWidget *>())
        if (w->objectName().startsWith(GenButPrefix))
            w->deleteLater();
    return true;
}

void T_frmHelp::done(int result)
{
    // A refused save keeps the window open with its text.
    if (!FormClose())
        return;
    // Accept, reject and Escape all end up here, so every close path runs the save.
    QDialog::done(result);
}

void T_frmHelp::cboFontyChange()
{
    // Merging changes only the family, either on the selection or, with no selection, on the text
    // typed next.
    QTextCharFormat format;
    format.setFontFamilies({cboFonty->currentFont().family()});
    RichEdit1->mergeCurrentCharFormat(format);
}

void T_frmHelp::speFontChange()
{
    QTextCharFormat format;
    // Sets only the point size and leaves the other attributes of the selection as they are.
    format.setFontPointSize(speFont->value());
    RichEdit1->mergeCurrentCharFormat(format);
}

void T_frmHelp::ToolButton11Click()
{
    QTextCharFormat format;
    // Any weight above Normal counts as bold and goes back to Normal, so DemiBold (600) is
    // cleared, while Normal or lighter becomes Bold.
    format.setFontWeight(RichEdit1->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    RichEdit1->mergeCurrentCharFormat(format);
}

void T_frmHelp::ToolButton12Click()
{
    QTextCharFormat format;
    // Toggles italic against the format at the cursor or selection start.
    format.setFontItalic(!RichEdit1->currentCharFormat().fontItalic());
    RichEdit1->mergeCurrentCharFormat(format);
}

void T_frmHelp::ToolButton13Click()
{
    QTextCharFormat format;
    // Toggles underline the same way as italic.
    format.setFontUnderline(!RichEdit1->currentCharFormat().fontUnderline());
    RichEdit1->mergeCurrentCharFormat(format);
}
