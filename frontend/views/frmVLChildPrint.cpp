// The view window: printing the list, the notes panel and the phrase library.
#include "frmVLChild.h"

#include "uPhraseClipboard.h"
#include "uPrintGrid.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/detail/uPhrases.h"
#include "frontend/lists/uListModel.h"
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

void T_frmVLChild::buildPrintAndNotes()
{
    PrintGrid1 = new TPrintGrid;
    PrintGrid1->RowNumbers = false;
    PrintGrid1->PageNumFontSize = 8;
    PrintGrid1->PageNumFontName = QStringLiteral("Times New Roman");
    PrintGrid1->HeaderColor = Qt::black;
    // The progress shows in the status bar: the search panel has no caption of its own.
    PrintGrid1->LogPanel = stbChild;
    PrintGrid1->PrintDialog = true;
    PrintGrid1->BottomMargin = 160;
    PrintGrid1->LeftMargin = 240;
    PrintGrid1->RightMargin = 60;
    connect(actPrint, &QAction::triggered, this, &T_frmVLChild::actPrintExecute);
    connect(btnHelpClose, &QPushButton::clicked, this, &T_frmVLChild::btnHelpCloseClick);
}

void T_frmVLChild::actPrintExecute()
{
    // Counting the rows would fetch them behind the grid's model, which would then print only
    // the rows it had shown so far: the model fetches the rest itself while printing.
    DSChild->SyncFetched();
    if (!Q_Data->Active() || DSChild->rowCount() == 0)
        return;
    PrintGrid1->SetDBGrid(dbgChild);
    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    PrintGrid1->HeaderLines.Clear();
    PrintGrid1->FooterLines.Clear();
    PrintGrid1->HeaderLines.AddLine(0, tbcChild->tabText(tbcChild->currentIndex()), 12, fsBold, taLeftJustify);
    PrintGrid1->HeaderLines.AddLine(0, QStringLiteral("Vytištěno dne: ") + today, 8, 0, taRightJustify);
    PrintGrid1->FooterLines.AddLine(0, QStringLiteral("Konec sestavy"), 8, fsBold, taLeftJustify);
    PrintGrid1->FooterLines.AddLine(0, today, 8, 0, taRightJustify);
    PrintGrid1->Print();
}

void T_frmVLChild::btnHelpCloseClick()
{
    const QString text = memHelp->toPlainText();
    try {
        // Bound: a note is text, whatever apostrophes it holds.
        Q_Pom->Close();
        Q_Pom->SetSQL(QStringLiteral("update dn_views set vie_doc = :doc where vie_gid = :gid"));
        Q_Pom->ParamByName(QStringLiteral("doc")).SetTextBlob(text);
        Q_Pom->ParamByName(QStringLiteral("gid")).SetInteger(View.vie_gid);
        Q_Pom->ExecSQL();
        TR_Child->Commit();
    } catch (const db::DbError &error) {
        try {
            if (TR_Child->Active())
                TR_Child->Rollback();
        } catch (const db::DbError &) {
        }
        ReopenList();
        kv::ShowError(error.Message());
        return;
    }
    View.vie_doc = text;
    // The list side is read afresh, as after every commit of it, and shows the rows it showed
    // before, on the same record.
    const int fetchedBefore = Q_Data->Active() ? Q_Data->FetchedCount() : 0;
    actRefreshExecute();
    if (Q_Data->Active() && Q_Data->FetchedCount() < fetchedBefore) {
        Q_Data->FetchMore(fetchedBefore - Q_Data->FetchedCount());
        DSChild->SyncFetched();
    }
    pnlHelp->setFixedHeight(0);
}

bool T_frmVLChild::LoadNote()
{
    // The note as stored now: this window or another one may have saved it since the view was
    // read, and the panel saves what it shows.
    try {
        db::Transaction tr(Q_Pom->DatabaseObj());
        db::Query q(Q_Pom->DatabaseObj(), &tr);
        q.SetSQL(QStringLiteral("select vie_doc from dn_views where vie_gid = :gid"));
        q.ParamByName(QStringLiteral("gid")).SetInteger(View.vie_gid);
        q.Open();
        if (!q.Eof())
            View.vie_doc = q.Fields(0).AsString();
        q.Close();
        tr.Commit();
    } catch (const db::DbError &error) {
        kv::ShowError(QStringLiteral("Poznámku pohledu nelze načíst z databáze.\n") + error.Message());
        return false;
    }
    showNote();
    return true;
}

void T_frmVLChild::showNote()
{
    memHelp->setPlainText(View.vie_doc);
    m_noteShown = View.vie_doc;
}

// A phrase is stored in a short transaction of its own: it is committed whole, and the list with
// its pending work and its current row stays as it is.
void T_frmVLChild::SavePhrase(QChar letter, const QString &userGid)
{
    const QString rtf = MimeDataToRtf(QApplication::clipboard()->mimeData());
    db::Transaction tr(DM->IBDB);
    db::Query q(DM->IBDB, &tr);
    try {
        ::SavePhrase(q, letter, userGid, rtf);
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
    }
}

bool T_frmVLChild::PastePhrase(QChar letter, const QString &userGid)
{
    db::Transaction tr(DM->IBDB);
    db::Query q(DM->IBDB, &tr);
    QString rtf;
    try {
        rtf = ::PastePhrase(q, letter, userGid);
    } catch (const db::DbError &error) {
        kv::ShowError(error.Message());
        return false;
    }
    // A letter without a phrase, or with one that holds no text, leaves the clipboard empty of
    // text and nothing to paste.
    QMimeData *mime = RtfToMimeData(rtf);
    if (!mime) {
        QApplication::clipboard()->clear();
        return false;
    }
    QApplication::clipboard()->setMimeData(mime);
    return true;
}
