/*
 * Builds the detail page of a view window for tests. startPage sets the login globals, opens two
 * transactions and a scratch query on the folder's database, and parents the page to a host widget
 * that owns it. openEdit and openInsert set the page's mode, view gid and keys, then rebuild it
 * from source; comp and label find the generated controls by their object names. RecordingEvents
 * logs each control callback as a verb and an object name, so a test can compare the whole
 * sequence. TearDown frees the host, the query and the transactions before the database, and
 * clears the login globals.
 */
#pragma once
// The detail page of a view window in a test: a host window, the window's two transactions and
// scratch query on a program folder's database, and a recorder of what the page's controls report.
#include "frontend/detail/frmVLChildDetailPage.h"

#include "frontend/core/uDNGlobal.h"

#include "platform/os/ProgramPaths.h"
#include "platform/ui/LockButton.h"
#include "tests/support/Fixtures.h"

#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace detailtest {

// Records what the page's controls report.
class RecordingEvents : public DetailEvents {
public:
    // One entry per callback, written as "verb objectName", in the order the callbacks came.
    QStringList calls;
    // Returned from ComboKeyPress; when true, the key counts as handled and the combo's text stays
    // unchanged.
    bool eatKeys = false;
    void FieldEnter(QWidget *c) override { calls << "enter " + c->objectName(); }
    void FieldExit(QWidget *c) override { calls << "exit " + c->objectName(); }
    void FieldExitCheck(QWidget *c) override { calls << "check " + c->objectName(); }
    void FieldChange(QWidget *c) override { calls << "change " + c->objectName(); }
    bool ComboKeyPress(QWidget *c, QKeyEvent *) override
    {
        calls << "key " + c->objectName();
        return eatKeys;
    }
    void ComboExit(QWidget *c) override { calls << "comboexit " + c->objectName(); }
    void LookupField(QWidget *c) override { calls << "lookup " + c->objectName(); }
    void ColourPanelClick(QWidget *c) override { calls << "colour " + c->objectName(); }
    void LockButtonClick(kv::LockButton *b) override { calls << "lock " + b->objectName(); }
    void LabelClick(QLabel *l) override { calls << "label " + l->objectName(); }
    bool MemoKeyDown(QWidget *c, QKeyEvent *) override
    {
        calls << "memo " + c->objectName();
        return false;
    }
};

class DetailHarness : public ::testing::Test {
protected:
    // The page on the folder's database, the login of the unit `loginGid` with the role "E".
    void startPage(const QString &loginGid, const QString &caption)
    {
        kv::setProgramDir(folder.dir());
        LoginGid = loginGid;
        UserGid = loginGid;
        UserRoles = "E";
        ActiveLanguage = "CZ";
        UserDisplay = "DEMO";
        BackgroundImage = 0;
        trDetail = std::make_unique<db::Transaction>(database.get());
        trChild = std::make_unique<db::Transaction>(database.get());
        qPom = std::make_unique<db::Query>(database.get(), trChild.get());
        host = std::make_unique<QWidget>();
        host->setWindowTitle(caption);
        // The page is a child of host, so resetting host destroys it; the raw pointer is not
        // deleted separately.
        page = new TDetailPage(database.get(), trDetail.get(), qPom.get(), host.get());
        page->Events = &events;
        // Counts how often the page asks to be shown.
        page->ShowDetailPage = [this] { ++shownCount; };
    }
    // The host goes first, taking the page with it while the query and transactions the page uses
    // still exist. The query goes before its transaction, and the database goes last.
    void TearDown() override
    {
        host.reset();
        qPom.reset();
        trDetail.reset();
        trChild.reset();
        database.reset();
        LoginGid.clear();
        UserGid.clear();
        UserDisplay.clear();
    }

    // Reads the dn_views row of the given gid into a meta::DnView for the source.
    meta::DnView view(int gid)
    {
        db::Query q(database.get());
        q.SetSQL("select * from dn_views where vie_gid = " + QString::number(gid));
        q.Open();
        return meta::ReadView(q);
    }

    void openEdit(int vieGid, const QString &keys)
    {
        page->DetailMode = "edit";
        page->DetailViewGid = QString::number(vieGid);
        page->DetailKeys = keys;
        page->OpenDetail(source);
    }
    void openInsert(int vieGid)
    {
        page->DetailMode = "insert";
        page->DetailViewGid = QString::number(vieGid);
        page->OpenDetail(source);
    }

    template <typename T>
    T *comp(const char *code, int gid)
    {
        // Generated controls are named GenDetailComp, then the kind code, then the column gid, as
        // in GenDetailCompEDITX903.
        return page->findChild<T *>(QString("GenDetailComp") + code + QString::number(gid));
    }
    QLabel *label(int gid) { return page->findChild<QLabel *>("GenDetailLabel" + QString::number(gid)); }
    // Sorted, so the names from two builds compare regardless of creation order.
    QStringList generatedNames() const
    {
        QStringList names;
        for (QObject *o : page->findChildren<QObject *>())
            if (o->objectName().startsWith("GenDetail"))
                names << o->objectName();
        names.sort();
        return names;
    }

    kvtest::ProgramFolder folder;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Transaction> trDetail, trChild;
    std::unique_ptr<db::Query> qPom;
    std::unique_ptr<QWidget> host;
    TDetailPage *page = nullptr;
    RecordingEvents events;
    DetailSource source;
    int shownCount = 0;
};

} // namespace detailtest
