// The stored procedure of the database layer (Database.h).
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

// Owns its own Query, which holds the database and transaction and runs every statement of the
// procedure.
StoredProc::StoredProc(Database *database, Transaction *transaction, QObject *parent)
    : QObject(parent), m_query(std::make_unique<Query>(database, transaction))
{
}

StoredProc::~StoredProc() = default;

// Clearing the statement and both parameter lists keeps the values of the previous procedure from
// being sent to the new one.
void StoredProc::SetStoredProcName(const QString &name)
{
    m_name = name;
    m_query->SetSQL(QString());
    m_inputs.clear();
    m_outputs.clear();
}

void StoredProc::SetTransaction(Transaction *tr)
{
    m_query->SetTransaction(tr);
}

void StoredProc::SetDatabase(Database *database)
{
    m_query->SetDatabase(database);
}

// The list grows on demand: asking for index 3 on an empty list makes four Params, and every one
// of them becomes a "?" of the call.
Param &StoredProc::InputParam(int index)
{
    if (index < 0)
        throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(index));
    if (size_t(index) >= m_inputs.size())
        m_inputs.resize(size_t(index) + 1);
    return m_inputs[size_t(index)];
}

// Each call reads the procedure's input parameters (type 0) from the system tables in their
// declared order, so a name's row position is its index; the procedure name is upper-cased for the
// lookup.
Param &StoredProc::InputParamByName(const QString &name)
{
    Query q(m_query->DatabaseObj(), m_query->TransactionObj());
    q.SetSQL(QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters "
                            "where rdb$procedure_name = :proc and rdb$parameter_type = 0 "
                            "order by rdb$parameter_number"));
    q.ParamByName(QStringLiteral("proc")).SetString(m_name.toUpper());
    q.Open();
    for (int index = 0; !q.Eof(); q.Next(), ++index)
        if (q.Fields(0).AsString().compare(name, Qt::CaseInsensitive) == 0)
            return InputParam(index);
    throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(name));
}

void StoredProc::ExecProc()
{
    // The name is an identifier of the database, never a value: refuse anything else.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(m_name).hasMatch())
        throw DbError(QStringLiteral("Neplatný název procedury: %1").arg(m_name));
    // With two inputs and the name P this builds "EXECUTE PROCEDURE P(?,?)".
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_name;
    if (!m_inputs.empty()) {
        QStringList marks;
        for (size_t i = 0; i < m_inputs.size(); ++i)
            marks << QStringLiteral("?");
        sql += u'(' + marks.join(u',') + u')';
    }
    // The statement is set again only when its text changes.
    if (m_query->SQL() != sql)
        m_query->SetSQL(sql);
    for (size_t i = 0; i < m_inputs.size(); ++i)
        m_query->Params(int(i)) = m_inputs[i];
    m_query->Open();
    // Each run replaces the outputs with copies of the result's fields, names included, so they
    // outlive Close.
    m_outputs.clear();
    for (int i = 0; i < m_query->FieldCount(); ++i) {
        Field &f = m_query->Fields(i);
        Param p;
        p.m_name = f.FieldName();
        p.SetValue(f.Value());
        m_outputs.push_back(p);
    }
    m_query->Close();
}

// Only the outputs are searched, so this finds a name only after ExecProc has run.
Param &StoredProc::ParamByName(const QString &name)
{
    for (Param &p : m_outputs)
        if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(name));
}

} // namespace db
