// The connection of the database layer (Database.h).
#include "Database.h"
#include "Services.h"
#include "DbInternal.h"
#include "FbCore.h"
#include "Win1250.h"

#include "platform/os/Formats.h"

#include <ibase.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace Firebird;

namespace db {

using namespace internal;

namespace {

// The connected databases of the process and the names they were opened with.
std::mutex openMutex;
// Maps each connected Database to the name it was attached with. The shown code reaches it only
// while openMutex is held.
QHash<const Database *, QString> &openDatabases()
{
    static QHash<const Database *, QString> open;
    return open;
}

void noteOpen(const Database *database, const QString &name)
{
    const std::lock_guard lock(openMutex);
    // A null name, which Close passes, removes the entry. Any other name adds or replaces it, so a
    // database has at most one entry.
    if (name.isNull())
        openDatabases().remove(database);
    else
        openDatabases().insert(database, name);
}

} // namespace

QStringList OpenDatabaseNames()
{
    const std::lock_guard lock(openMutex);
    // Returns a copy taken under the lock, in QHash order, which is not the order of opening.
    return openDatabases().values();
}

Database::Database(QObject *parent) : QObject(parent)
{
    // The parameters start with the WIN1250 character set, which SetParam can replace.
    m_params << QStringLiteral("lc_ctype=WIN1250");
}

Database::~Database()
{
    try {
        // Any exception from Close is swallowed here. The transactions and queries still
        // registered then have their m_db nulled, so none of them keeps a pointer to this
        // destroyed database.
        Close();
    } catch (...) {
    }
    for (Transaction *tr : m_transactions)
        tr->m_db = nullptr;
    for (Query *q : m_queries)
        q->m_db = nullptr;
}

QString Database::Param(const QString &name) const
{
    // Parameters are "name=value" lines. The name is compared trimmed and case-insensitively, and
    // the first match wins. A missing name, or a line without '=', gives a null string; the value
    // is returned untrimmed.
    for (const QString &line : m_params) {
        qsizetype eq = line.indexOf(u'=');
        QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

void Database::SetParam(const QString &name, const QString &value)
{
    for (QString &line : m_params) {
        qsizetype eq = line.indexOf(u'=');
        QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            // The matched line is rewritten with the name as passed, so "User_Name" turns
            // "user_name=..." into "User_Name=...". An unknown name is appended as a new line.
            line = name + u'=' + value;
            return;
        }
    }
    m_params << name + u'=' + value;
}

void Database::Open()
{
    // Opening an open database does nothing. BeforeConnect runs before the name is checked, so it
    // can still set the name.
    if (m_att)
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    if (m_name.trimmed().isEmpty())
        throw DbError(QStringLiteral("Není zadán název databáze."));

    ThrowStatusWrapper &st = fb::status();
    fb::call([&] {
        IXpbBuilder *dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        // Release disposes the builder whenever the lambda is left, including when a builder call
        // or the attach throws.
        struct Release {
            IXpbBuilder *b;
            ~Release() { b->dispose(); }
        } release{dpb};
        // Names and secrets go in UTF-8; the file name is flagged as such.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        QString user = Param(QStringLiteral("user_name"));
        QString password = Param(QStringLiteral("password"));
        QString charset = Param(QStringLiteral("lc_ctype"));
        QString role = Param(QStringLiteral("sql_role_name"));
        if (!user.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        // An empty lc_ctype still sends WIN1250, while an empty user, password or role is left out
        // of the parameter block.
        dpb->insertString(&st, isc_dpb_lc_ctype, (charset.isEmpty() ? QStringLiteral("WIN1250") : charset).toUtf8().constData());
        if (!role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, role.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, m_dialect);
        m_att = dispatcher()->attachDatabase(&st, m_name.toUtf8().constData(), dpb->getBufferLength(&st),
                                             dpb->getBuffer(&st));
    });
    // The database is noted as open only after the attach has returned, so a failed attach leaves
    // m_att null and the list of open names untouched.
    noteOpen(this, m_name);
}

void Database::Close()
{
    if (!m_att)
        return;
    // Cursors are closed, statements unprepared and active transactions rolled back before the
    // detach. A rollback that throws makes the transaction forget its handle instead, so Close
    // goes on.
    for (Query *q : m_queries) {
        q->closeCursor();
        q->unprepare();
    }
    for (Transaction *tr : m_transactions) {
        if (tr->Active()) {
            try {
                tr->Rollback();
            } catch (const DbError &) {
                tr->forget();
            }
        }
    }
    // m_att is cleared and the name dropped before the detach, so the database counts as closed
    // even if the detach fails. In that case the error is cleared from the shared status and the
    // attachment is only released.
    IAttachment *att = m_att;
    m_att = nullptr;
    noteOpen(this, QString());
    try {
        att->detach(&fb::status());
    } catch (const FbException &) {
        fb::status().clearException();
        att->release();
    }
}

void Database::attach(Transaction *tr)
{
    // Each transaction is registered once.
    addOnce(m_transactions, tr);
}

void Database::detach(Transaction *tr)
{
    removeAll(m_transactions, tr);
    // Dropping the default as well keeps m_defaultTransaction from pointing at an unregistered
    // transaction.
    if (m_defaultTransaction == tr)
        m_defaultTransaction = nullptr;
}

void Database::attachQuery(Query *q)
{
    addOnce(m_queries, q);
}

void Database::detachQuery(Query *q)
{
    removeAll(m_queries, q);
}

// --- Calls a signal may cancel ------------------------------------------------------------------

namespace {

// The attachments of the live CancellableCalls; the lock also keeps one from being detached
// while another thread cancels its statement.
std::mutex cancellableMutex;
std::vector<IAttachment *> &cancellable()
{
    static std::vector<IAttachment *> attachments;
    return attachments;
}

// A cancel request on the attachment; its errors (nothing to cancel) are of no interest.
void requestCancel(IAttachment *att, int option)
{
    // A status of its own with a checking wrapper, so a failed cancel neither throws nor leaves an
    // error in the shared status.
    IStatus *status = fb::master()->getStatus();
    CheckStatusWrapper st(status);
    att->cancelOperation(&st, option);
    status->dispose();
}

} // namespace

CancellableCall::CancellableCall(Database &database) : m_att(database.attachment())
{
    // A database that is not connected registers nothing, and the destructor then removes nothing.
    if (!m_att)
        return;
    const std::lock_guard lock(cancellableMutex);
    cancellable().push_back(m_att);
}

CancellableCall::~CancellableCall()
{
    if (!m_att)
        return;
    const std::lock_guard lock(cancellableMutex);
    auto &all = cancellable();
    // Only one entry for this attachment is removed, so with two live calls on one database the
    // other stays registered.
    all.erase(std::find(all.begin(), all.end(), m_att));
}

void CancelBlockedCalls(bool closeConnection)
{
    const std::lock_guard lock(cancellableMutex);
    // With closeConnection set, each registered attachment gets fb_cancel_abort, which ends its
    // connection. Otherwise it gets fb_cancel_raise, which cancels the running statement. Holding
    // the lock keeps any call from unregistering its attachment meanwhile.
    for (IAttachment *att : cancellable())
        requestCancel(att, closeConnection ? fb_cancel_abort : fb_cancel_raise);
}

} // namespace db
