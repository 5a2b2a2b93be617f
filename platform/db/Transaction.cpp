// The transaction of the database layer (Database.h).
#include "Database.h"
#include "DbInternal.h"
#include "FbCore.h"
#include "Win1250.h"

#include "platform/os/Formats.h"

#include <ibase.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace db {

using namespace internal;

Transaction::Transaction(Database *database, QObject *parent) : QObject(parent)
{
    SetDefaultDatabase(database);
}

Transaction::~Transaction()
{
    for (Query *q : m_queries) {
        if (q->m_tr == this)
            q->m_tr = nullptr;
        if (q->m_joined == this)
            q->m_joined = nullptr;
    }
    if (Active()) {
        try {
            Rollback();
        } catch (...) {
            forget();
        }
    }
    if (m_db)
        m_db->detach(this);
}

void Transaction::SetDefaultDatabase(Database *database)
{
    if (m_db == database)
        return;
    if (Active())
        throw DbError(QStringLiteral("Transakce je aktivní, databázi nelze změnit."));
    if (m_db)
        m_db->detach(this);
    m_db = database;
    if (m_db) {
        m_db->attach(this);
        if (!m_db->DefaultTransaction())
            m_db->SetDefaultTransaction(this);
    }
}

ITransaction *Transaction::handle()
{
    StartTransaction();
    return m_tra;
}

void Transaction::StartTransaction()
{
    if (m_tra)
        return;
    if (!m_db || !m_db->Connected())
        throw DbError(notConnected());
    // Read committed with record versions, and NOWAIT: a row another user holds is refused
    // at once instead of freezing the window.
    const unsigned char tpb[] = {isc_tpb_version3, static_cast<unsigned char>(m_readOnly ? isc_tpb_read : isc_tpb_write),
                                 isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    m_tra = fb::call([&] { return m_db->attachment()->startTransaction(&fb::status(), sizeof tpb, tpb); });
}

void Transaction::Commit()
{
    end(true, false);
}

void Transaction::CommitRetaining()
{
    end(true, true);
}

void Transaction::Rollback()
{
    end(false, false);
}

void Transaction::RollbackRetaining()
{
    end(false, true);
}

void Transaction::end(bool commit, bool retaining)
{
    if (!m_tra)
        return;
    if (!retaining)
        for (Query *q : m_queries)
            q->closeCursor();
    fb::call([&] {
        ThrowStatusWrapper &st = fb::status();
        if (commit && retaining)
            m_tra->commitRetaining(&st);
        else if (retaining)
            m_tra->rollbackRetaining(&st);
        else if (commit)
            m_tra->commit(&st);
        else
            m_tra->rollback(&st);
    });
    if (!retaining)
        m_tra = nullptr; // commit and rollback release the handle themselves
}

void Transaction::forget()
{
    for (Query *q : m_queries)
        q->closeCursor();
    if (m_tra)
        m_tra->release();
    m_tra = nullptr;
}

void Transaction::attachQuery(Query *q)
{
    addOnce(m_queries, q);
}

void Transaction::detachQuery(Query *q)
{
    removeAll(m_queries, q);
}

} // namespace db
