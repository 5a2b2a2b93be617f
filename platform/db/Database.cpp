#include "Database.h"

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
namespace {

IProvider *dispatcher()
{
    static IProvider *p = fb::master()->getDispatcher();
    return p;
}

// Registration lists of the components: each entry once.
template <typename T>
void addOnce(std::vector<T *> &list, T *item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T>
void removeAll(std::vector<T *> &list, T *item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

QString notConnected()
{
    return QStringLiteral("Databáze není připojena.");
}

// Days from the Firebird epoch (17.11.1858) to a Julian day number and back.
constexpr qint64 kEpochJulianDay = 2400001;

QDate toQDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kEpochJulianDay);
}

ISC_DATE fromQDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - kEpochJulianDay);
}

QTime toQTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_TIME fromQTime(const QTime &t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// The statement text with its named parameters (":name") and question marks replaced by '?',
// and the names in order of appearance (an empty name for '?'). Strings, quoted names and
// comments are left alone; PSQL bodies keep their variables.
QString extractParams(const QString &sql, std::vector<QString> &names)
{
    names.clear();
    const QString head = sql.trimmed().left(32).toUpper().simplified();
    if (head.startsWith(QLatin1String("EXECUTE BLOCK")) || head.startsWith(QLatin1String("CREATE "))
        || head.startsWith(QLatin1String("ALTER ")) || head.startsWith(QLatin1String("RECREATE ")))
        return sql;

    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == u'?') {
            names.emplace_back();
            out += u'?';
            continue;
        }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            names.push_back(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString withDecimalMark(QString text)
{
    text.replace(u'.', kv::formats().decimalSeparator);
    return text;
}

QString floatText(double v)
{
    return withDecimalMark(QString::number(v, 'g', 15));
}

QString dateText(const QDate &d)
{
    return d.toString(kv::formats().shortDateFormat);
}

QString dateTimeText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dateText(dt.date()) + u' ' + dt.time().toString(kv::formats().longTimeFormat);
}

[[noreturn]] void conversionError(const QString &text, const char *what)
{
    throw DbError(QStringLiteral("'%1' není %2.").arg(text, QString::fromUtf8(what)));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(QObject *parent) : QObject(parent)
{
    m_params << QStringLiteral("lc_ctype=WIN1250");
}

Database::~Database()
{
    try {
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
            line = name + u'=' + value;
            return;
        }
    }
    m_params << name + u'=' + value;
}

void Database::Open()
{
    if (m_att)
        return;
    if (BeforeConnect)
        BeforeConnect(*this);
    if (m_name.trimmed().isEmpty())
        throw DbError(QStringLiteral("Není zadán název databáze."));

    ThrowStatusWrapper &st = fb::status();
    fb::call([&] {
        IXpbBuilder *dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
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
        dpb->insertString(&st, isc_dpb_lc_ctype, (charset.isEmpty() ? QStringLiteral("WIN1250") : charset).toUtf8().constData());
        if (!role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, role.toUtf8().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, m_dialect);
        m_att = dispatcher()->attachDatabase(&st, m_name.toUtf8().constData(), dpb->getBufferLength(&st),
                                             dpb->getBuffer(&st));
    });
}

void Database::Close()
{
    if (!m_att)
        return;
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
    IAttachment *att = m_att;
    m_att = nullptr;
    try {
        att->detach(&fb::status());
    } catch (const FbException &) {
        fb::status().clearException();
        att->release();
    }
}

void Database::attach(Transaction *tr)
{
    addOnce(m_transactions, tr);
}

void Database::detach(Transaction *tr)
{
    removeAll(m_transactions, tr);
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

// ---------------------------------------------------------------------------------------------
// Transaction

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
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_nowait};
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

// ---------------------------------------------------------------------------------------------
// Query

// The fetched rows of a result, in chunks of rows so that a long result is never copied while
// it grows. A forward-only result keeps just the row it stands on.
class RowStore {
public:
    void reset(unsigned rowLength, bool forwardOnly)
    {
        m_chunks.clear();
        m_length = std::max(1u, rowLength);
        m_forwardOnly = forwardOnly;
    }
    // Where row n (the next one) is written.
    unsigned char *slot(int n)
    {
        const size_t chunk = m_forwardOnly ? 0 : size_t(n) / kRowsPerChunk;
        if (chunk >= m_chunks.size())
            m_chunks.push_back(std::make_unique<unsigned char[]>(size_t(m_length) * (m_forwardOnly ? 1 : kRowsPerChunk)));
        return m_chunks[chunk].get() + (m_forwardOnly ? 0 : size_t(n % kRowsPerChunk) * m_length);
    }
    const unsigned char *row(int n) const
    {
        if (m_forwardOnly)
            return m_chunks.front().get();
        return m_chunks[size_t(n) / kRowsPerChunk].get() + size_t(n % kRowsPerChunk) * m_length;
    }
    void clear() { m_chunks.clear(); }

private:
    static constexpr int kRowsPerChunk = 256;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    unsigned m_length = 1;
    bool m_forwardOnly = false;
};

struct Query::Impl {
    QString preparedText;
    std::vector<QString> positionNames; // one per '?' of the prepared text
    std::vector<int> positionParam;     // index into params for each position
    std::vector<Param> params;          // unique names in order of first appearance
    unsigned stmtType = 0;
    IMessageMetadata *outMeta = nullptr;
    unsigned outLength = 0;
    std::vector<Field> fields;
    QHash<QString, int> fieldIndex; // upper-cased name -> index
    RowStore rows; // the fetched rows
    int rowCount = 0;
};

Query::Query(Database *database, Transaction *transaction, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    SetDatabase(database);
    SetTransaction(transaction);
}

Query::~Query()
{
    try {
        closeCursor();
        unprepare();
    } catch (...) {
    }
    if (m_tr)
        m_tr->detachQuery(this);
    if (m_joined)
        m_joined->detachQuery(this);
    if (m_db)
        m_db->detachQuery(this);
}

void Query::SetDatabase(Database *database)
{
    if (m_db == database)
        return;
    Close();
    unprepare();
    if (m_db)
        m_db->detachQuery(this);
    m_db = database;
    if (m_db)
        m_db->attachQuery(this);
}

Transaction *Query::TransactionObj() const
{
    if (m_tr)
        return m_tr;
    return m_db ? m_db->DefaultTransaction() : nullptr;
}

void Query::SetTransaction(Transaction *tr)
{
    if (m_tr == tr)
        return;
    Close();
    if (m_tr)
        m_tr->detachQuery(this);
    m_tr = tr;
    if (m_tr)
        m_tr->attachQuery(this);
}

void Query::SetSQL(const QString &sql)
{
    Close();
    unprepare();
    m_sql = sql;
    d->params.clear();
    d->positionNames.clear();
    d->positionParam.clear();
}

Transaction &Query::liveTransaction()
{
    if (!m_db || !m_db->Connected())
        throw DbError(notConnected());
    Transaction *tr = TransactionObj();
    if (!tr)
        throw DbError(QStringLiteral("Dotaz nemá transakci."));
    if (tr->DefaultDatabase() != m_db)
        tr->SetDefaultDatabase(m_db);
    if (tr != m_tr && tr != m_joined) {
        // A query on the database's default transaction still has its results closed
        // when that transaction ends.
        if (m_joined)
            m_joined->detachQuery(this);
        m_joined = tr;
        tr->attachQuery(this);
    }
    return *tr;
}

void Query::Prepare()
{
    if (m_stmt)
        return;
    Transaction &tr = liveTransaction();
    if (m_sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("Dotaz je prázdný."));

    d->preparedText = extractParams(m_sql, d->positionNames);
    // Parameters keep the values set before the preparation; names are matched ignoring case.
    std::vector<Param> old = std::move(d->params);
    d->params.clear();
    d->positionParam.clear();
    for (const QString &name : d->positionNames) {
        int found = -1;
        if (!name.isEmpty())
            for (int i = 0; i < int(d->params.size()); ++i)
                if (d->params[i].m_name.compare(name, Qt::CaseInsensitive) == 0)
                    found = i;
        if (found < 0) {
            Param p;
            p.m_name = name;
            for (const Param &o : old)
                if (!name.isEmpty() && o.m_name.compare(name, Qt::CaseInsensitive) == 0)
                    p = o;
            d->params.push_back(p);
            found = int(d->params.size()) - 1;
        }
        d->positionParam.push_back(found);
    }

    QByteArray text = toWin1250(d->preparedText);
    ThrowStatusWrapper &st = fb::status();
    fb::call([&] {
        m_stmt = m_db->attachment()->prepare(&st, tr.handle(), unsigned(text.size()), text.constData(),
                                             unsigned(m_db->SQLDialect()), IStatement::PREPARE_PREFETCH_METADATA);
        d->stmtType = m_stmt->getType(&st);
        d->outMeta = m_stmt->getOutputMetadata(&st);
        d->outLength = d->outMeta->getMessageLength(&st);
    });
    describeFields();
}

void Query::describeFields()
{
    d->fields.clear();
    d->fieldIndex.clear();
    ThrowStatusWrapper &st = fb::status();
    fb::call([&] {
        unsigned n = d->outMeta->getCount(&st);
        d->fields.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            Field &f = d->fields[i];
            f.m_q = this;
            f.m_index = int(i);
            f.m_name = fromWin1250(QByteArray(d->outMeta->getAlias(&st, i)));
            f.m_field = fromWin1250(QByteArray(d->outMeta->getField(&st, i)));
            f.m_relation = fromWin1250(QByteArray(d->outMeta->getRelation(&st, i)));
            f.m_type = d->outMeta->getType(&st, i);
            f.m_subType = unsigned(d->outMeta->getSubType(&st, i));
            f.m_charSet = d->outMeta->getCharSet(&st, i);
            f.m_length = d->outMeta->getLength(&st, i);
            f.m_scale = -d->outMeta->getScale(&st, i);
            f.m_offset = d->outMeta->getOffset(&st, i);
            f.m_nullOffset = d->outMeta->getNullOffset(&st, i);
            f.m_size = int(f.m_length);
            switch (f.m_type) {
            case SQL_VARYING:
            case SQL_TEXT:
                f.m_kind = FieldKind::String;
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                f.m_kind = f.m_scale > 0 ? FieldKind::Number : FieldKind::Integer;
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                f.m_kind = FieldKind::Float;
                break;
            case SQL_TYPE_DATE:
                f.m_kind = FieldKind::Date;
                break;
            case SQL_TYPE_TIME:
                f.m_kind = FieldKind::Time;
                break;
            case SQL_TIMESTAMP:
                f.m_kind = FieldKind::DateTime;
                break;
            case SQL_BLOB:
                f.m_kind = f.m_subType == 1 ? FieldKind::TextBlob : FieldKind::Blob;
                break;
            case SQL_BOOLEAN:
                f.m_kind = FieldKind::Boolean;
                break;
            default:
                f.m_kind = FieldKind::Unknown;
            }
            QString key = f.m_name.toUpper();
            if (!d->fieldIndex.contains(key))
                d->fieldIndex.insert(key, int(i));
        }
    });
}

void Query::unprepare()
{
    if (d->outMeta) {
        d->outMeta->release();
        d->outMeta = nullptr;
    }
    if (m_stmt) {
        try {
            m_stmt->free(&fb::status());
        } catch (const FbException &) {
            fb::status().clearException();
            m_stmt->release();
        }
        m_stmt = nullptr;
    }
    d->fields.clear();
    d->fieldIndex.clear();
}

int Query::ParamCount()
{
    Prepare();
    return int(d->params.size());
}

Param &Query::Params(int index)
{
    Prepare();
    if (index < 0 || index >= int(d->params.size()))
        throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(index));
    return d->params[size_t(index)];
}

Param &Query::ParamByName(const QString &name)
{
    if (!m_stmt) {
        // Named parameters can be set before the statement is prepared.
        std::vector<QString> names;
        extractParams(m_sql, names);
        for (const QString &n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                for (Param &p : d->params)
                    if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
                        return p;
                Param p;
                p.m_name = n;
                d->params.push_back(p);
                return d->params.back();
            }
        throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(name));
    }
    for (Param &p : d->params)
        if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(name));
}

namespace {

// The input message of a statement: the server's description with each given value's own
// type put in its place, so the server converts it to what the statement needs.
struct InputMessage {
    IMessageMetadata *meta = nullptr;
    std::vector<unsigned char> buffer;
    ~InputMessage()
    {
        if (meta)
            meta->release();
    }
};

void writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &bytes, ISC_QUAD *id)
{
    ThrowStatusWrapper &st = fb::status();
    IBlob *blob = att->createBlob(&st, tra, id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32000;
        for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
            qsizetype len = std::min(kSegment, bytes.size() - pos);
            blob->putSegment(&st, unsigned(len), bytes.constData() + pos);
        }
        blob->close(&st);
    } catch (...) {
        try {
            blob->cancel(&st);
        } catch (...) {
            fb::status().clearException();
        }
        throw;
    }
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    ThrowStatusWrapper &st = fb::status();
    QByteArray out;
    IBlob *blob = att->openBlob(&st, tra, &id, 0, nullptr);
    try {
        char buffer[32768];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(&st, sizeof buffer, buffer, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                out.append(buffer, got);
            else
                break;
        }
        blob->close(&st);
    } catch (...) {
        try {
            blob->cancel(&st);
        } catch (...) {
            fb::status().clearException();
        }
        throw;
    }
    return out;
}

} // namespace

void Query::buildInput(void *msg)
{
    auto *in = static_cast<InputMessage *>(msg);
    ThrowStatusWrapper &st = fb::status();
    IAttachment *att = m_db->attachment();
    ITransaction *tra = liveTransaction().handle();
    fb::call([&] {
        IMessageMetadata *server = m_stmt->getInputMetadata(&st);
        unsigned n = server->getCount(&st);
        if (n == 0) {
            server->release();
            return;
        }
        IMetadataBuilder *b = server->getBuilder(&st);
        server->release();
        // Released also when a value is refused (a character WIN1250 cannot hold).
        struct Release {
            IMetadataBuilder *b;
            ~Release() { b->release(); }
        } release{b};
        std::vector<QByteArray> texts(n);
        for (unsigned i = 0; i < n; ++i) {
            const Param &p = d->params[size_t(d->positionParam[i])];
            auto set = [&](unsigned type, unsigned length, int scale = 0) {
                b->setType(&st, i, type);
                b->setSubType(&st, i, 0);
                b->setLength(&st, i, length);
                b->setScale(&st, i, scale);
            };
            switch (p.m_kind) {
            case Param::Kind::Null:
                break;
            case Param::Kind::String:
                texts[i] = toWin1250(p.m_value.toString());
                set(SQL_VARYING, unsigned(std::max<qsizetype>(1, texts[i].size())));
                b->setCharSet(&st, i, fb::kCharSetWin1250);
                break;
            case Param::Kind::Integer:
                set(SQL_INT64, 8);
                break;
            case Param::Kind::Float:
                set(SQL_DOUBLE, 8);
                break;
            case Param::Kind::Decimal:
                set(SQL_INT64, 8, -p.m_value.value<Decimal>().scale());
                break;
            case Param::Kind::Date:
                set(SQL_TYPE_DATE, 4);
                break;
            case Param::Kind::DateTime:
                set(SQL_TIMESTAMP, 8);
                break;
            case Param::Kind::Blob:
                b->setType(&st, i, SQL_BLOB);
                b->setLength(&st, i, 8);
                b->setScale(&st, i, 0);
                break;
            }
        }
        in->meta = b->getMetadata(&st);
        in->buffer.assign(in->meta->getMessageLength(&st), 0);
        unsigned char *buf = in->buffer.data();
        for (unsigned i = 0; i < n; ++i) {
            const Param &p = d->params[size_t(d->positionParam[i])];
            unsigned off = in->meta->getOffset(&st, i);
            auto *nullFlag = reinterpret_cast<short *>(buf + in->meta->getNullOffset(&st, i));
            *nullFlag = p.m_kind == Param::Kind::Null ? -1 : 0;
            unsigned char *at = buf + off;
            switch (p.m_kind) {
            case Param::Kind::Null:
                break;
            case Param::Kind::String: {
                auto len = static_cast<unsigned short>(texts[i].size());
                if (texts[i].size() > 32765)
                    throw DbError(QStringLiteral("Text parametru %1 je příliš dlouhý.").arg(p.m_name));
                std::memcpy(at, &len, 2);
                std::memcpy(at + 2, texts[i].constData(), len);
                break;
            }
            case Param::Kind::Integer: {
                qint64 v = p.m_value.toLongLong();
                std::memcpy(at, &v, 8);
                break;
            }
            case Param::Kind::Float: {
                double v = p.m_value.toDouble();
                std::memcpy(at, &v, 8);
                break;
            }
            case Param::Kind::Decimal: {
                qint64 v = p.m_value.value<Decimal>().units();
                std::memcpy(at, &v, 8);
                break;
            }
            case Param::Kind::Date: {
                ISC_DATE v = fromQDate(p.m_value.toDate());
                std::memcpy(at, &v, 4);
                break;
            }
            case Param::Kind::DateTime: {
                QDateTime dt = p.m_value.toDateTime();
                ISC_TIMESTAMP v{fromQDate(dt.date()), fromQTime(dt.time())};
                std::memcpy(at, &v, 8);
                break;
            }
            case Param::Kind::Blob: {
                ISC_QUAD id{};
                writeBlob(att, tra, p.m_value.toByteArray(), &id);
                std::memcpy(at, &id, 8);
                break;
            }
            }
        }
    });
}

bool Query::returnsCursor() const
{
    return d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd;
}

void Query::Open()
{
    Close();
    Prepare();
    Transaction &tr = liveTransaction();
    InputMessage in;
    buildInput(&in);
    ThrowStatusWrapper &st = fb::status();
    d->rows.reset(d->outLength, m_forwardOnly);
    d->rowCount = 0;
    m_row = 0;
    m_rowsAffected = -1;
    if (returnsCursor()) {
        m_rs = fb::call([&] {
            return m_stmt->openCursor(&st, tr.handle(), in.meta, in.buffer.empty() ? nullptr : in.buffer.data(),
                                      d->outMeta, 0);
        });
        m_open = true;
        m_fetchedAll = false;
        fetchOne();
    } else {
        // EXECUTE PROCEDURE, INSERT ... RETURNING: one row of output, or none.
        unsigned char *out = d->outLength ? d->rows.slot(0) : nullptr;
        fb::call([&] {
            m_stmt->execute(&st, tr.handle(), in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), d->outMeta, out);
            m_rowsAffected = qint64(m_stmt->getAffectedRecords(&st));
        });
        d->rowCount = d->fields.empty() ? 0 : 1;
        if (d->rowCount == 0)
            d->rows.clear();
        m_open = true;
        m_fetchedAll = true;
    }
    m_eof = d->rowCount == 0;
}

void Query::ExecSQL()
{
    Close();
    Prepare();
    if (returnsCursor()) {
        Open();
        Close();
        return;
    }
    Open();
    if (d->fields.empty())
        m_open = false;
}

void Query::Close()
{
    closeCursor();
}

void Query::closeCursor()
{
    if (m_rs) {
        try {
            m_rs->close(&fb::status());
        } catch (const FbException &) {
            fb::status().clearException();
            m_rs->release();
        }
        m_rs = nullptr;
    }
    m_open = false;
    m_eof = true;
    m_row = 0;
    d->rows.clear(); // gives the memory back
    d->rowCount = 0;
}

bool Query::fetchOne()
{
    if (m_fetchedAll || !m_rs)
        return false;
    // A forward-only result fetches over the row it stands on: keep that row until the end is
    // known, so the last row stays readable past it.
    unsigned char *at = d->rows.slot(m_forwardOnly ? 0 : d->rowCount);
    std::vector<unsigned char> keep;
    if (m_forwardOnly && d->rowCount > 0)
        keep.assign(at, at + d->outLength);
    int rc = fb::call([&] { return m_rs->fetchNext(&fb::status(), at); });
    if (rc == IStatus::RESULT_OK) {
        ++d->rowCount;
        return true;
    }
    if (!keep.empty())
        std::memcpy(at, keep.data(), keep.size());
    m_fetchedAll = true;
    try {
        m_rs->close(&fb::status());
    } catch (const FbException &) {
        fb::status().clearException();
        m_rs->release();
    }
    m_rs = nullptr;
    return false;
}

void Query::Next()
{
    if (!m_open || m_eof)
        return;
    if (m_row + 1 < d->rowCount || fetchOne())
        ++m_row;
    else
        m_eof = true;
}

void Query::First()
{
    if (m_forwardOnly && m_row > 0)
        throw DbError(QStringLiteral("Dotaz čte jen dopředu, na první záznam se nelze vrátit."));
    m_row = 0;
    m_eof = d->rowCount == 0;
}

void Query::Last()
{
    while (fetchOne()) {
    }
    m_row = std::max(0, d->rowCount - 1);
    m_eof = d->rowCount == 0;
}

int Query::RecordCount()
{
    while (fetchOne()) {
    }
    if (m_forwardOnly)
        m_row = std::max(0, d->rowCount - 1); // only the last row is left to stand on
    return d->rowCount;
}

int Query::FetchedCount() const
{
    return d->rowCount;
}

int Query::FetchMore(int count)
{
    int fetched = 0;
    while (fetched < count && fetchOne())
        ++fetched;
    return fetched;
}

void Query::SetRecNo(int recNo)
{
    if (!m_open)
        return;
    if (m_forwardOnly && recNo - 1 < m_row)
        throw DbError(QStringLiteral("Dotaz čte jen dopředu, na první záznam se nelze vrátit."));
    while (d->rowCount < recNo && fetchOne()) {
    }
    m_row = std::clamp(recNo - 1, 0, std::max(0, d->rowCount - 1));
    if (m_forwardOnly)
        m_row = std::max(0, d->rowCount - 1);
    m_eof = d->rowCount == 0;
}

int Query::FieldCount() const
{
    return int(d->fields.size());
}

Field &Query::Fields(int index)
{
    if (index < 0 || index >= int(d->fields.size()))
        throw DbError(QStringLiteral("Pole %1 neexistuje.").arg(index));
    return d->fields[size_t(index)];
}

Field *Query::FindField(const QString &name)
{
    auto it = d->fieldIndex.constFind(name.toUpper());
    return it == d->fieldIndex.constEnd() ? nullptr : &d->fields[size_t(*it)];
}

Field &Query::FieldByName(const QString &name)
{
    if (Field *f = FindField(name))
        return *f;
    throw DbError(QStringLiteral("Pole '%1' nebylo nalezeno.").arg(name));
}

const unsigned char *Query::currentRow() const
{
    if (!m_open || d->rowCount == 0)
        throw DbError(QStringLiteral("Dotaz nemá žádný záznam."));
    return d->rows.row(m_row);
}

// ---------------------------------------------------------------------------------------------
// Field

bool Field::IsNull() const
{
    const unsigned char *row = m_q->currentRow();
    short flag;
    std::memcpy(&flag, row + m_nullOffset, 2);
    return flag != 0;
}

namespace {

template <typename T>
T readAt(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

qint64 Field::rawInteger(const unsigned char *p) const
{
    switch (m_type) {
    case SQL_SHORT:
        return readAt<qint16>(p);
    case SQL_LONG:
        return readAt<qint32>(p);
    default:
        return readAt<qint64>(p);
    }
}

QString Field::AsString() const
{
    const unsigned char *row = m_q->currentRow();
    if (readAt<short>(row + m_nullOffset))
        return {};
    const unsigned char *p = row + m_offset;
    switch (m_type) {
    case SQL_VARYING:
        return fromWin1250(reinterpret_cast<const char *>(p + 2), readAt<unsigned short>(p));
    case SQL_TEXT: {
        // Fixed-width texts come padded with blanks; the windows read them without.
        qsizetype len = m_length;
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return fromWin1250(reinterpret_cast<const char *>(p), len);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (m_scale > 0)
            return Decimal(rawInteger(p), m_scale).toString(kv::formats().decimalSeparator);
        return QString::number(rawInteger(p));
    case SQL_FLOAT:
        return floatText(readAt<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return floatText(readAt<double>(p));
    case SQL_TYPE_DATE:
        return dateText(toQDate(readAt<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return toQTime(readAt<ISC_TIME>(p)).toString(kv::formats().longTimeFormat);
    case SQL_TIMESTAMP: {
        auto ts = readAt<ISC_TIMESTAMP>(p);
        return dateTimeText(QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time)));
    }
    case SQL_BLOB:
        return fromWin1250(AsBytes());
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return {};
    }
}

qint64 Field::AsInteger() const
{
    if (IsNull())
        return 0;
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return m_scale > 0 ? Decimal(rawInteger(p), m_scale).toInt() : rawInteger(p);
    case SQL_BOOLEAN:
        return *p ? 1 : 0;
    default: {
        QString t = AsString().trimmed();
        bool ok = false;
        qint64 v = t.toLongLong(&ok);
        if (!ok)
            conversionError(t, "celé číslo");
        return v;
    }
    }
}

Decimal Field::AsDecimal() const
{
    if (IsNull())
        return {};
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Decimal(rawInteger(p), m_scale);
    case SQL_FLOAT:
        return Decimal::fromDouble(readAt<float>(p), 6);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Decimal::fromDouble(readAt<double>(p), 6);
    default: {
        QString t = AsString();
        auto v = Decimal::parse(t);
        if (!v)
            conversionError(t.trimmed(), "číslo");
        return *v;
    }
    }
}

double Field::AsFloat() const
{
    if (IsNull())
        return 0;
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_FLOAT:
        return readAt<float>(p);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAt<double>(p);
    default:
        return AsDecimal().toDouble();
    }
}

QDate Field::AsDate() const
{
    return AsDateTime().date();
}

QDateTime Field::AsDateTime() const
{
    if (IsNull())
        return {};
    const unsigned char *p = m_q->currentRow() + m_offset;
    switch (m_type) {
    case SQL_TYPE_DATE:
        return QDateTime(toQDate(readAt<ISC_DATE>(p)), QTime(0, 0));
    case SQL_TIMESTAMP: {
        auto ts = readAt<ISC_TIMESTAMP>(p);
        return QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time));
    }
    default: {
        QString t = AsString().trimmed();
        QDate date = QDate::fromString(t.section(u' ', 0, 0), kv::formats().shortDateFormat);
        if (!date.isValid())
            conversionError(t, "datum");
        QTime time = t.contains(u' ') ? QTime::fromString(t.section(u' ', 1), kv::formats().longTimeFormat) : QTime(0, 0);
        return QDateTime(date, time.isValid() ? time : QTime(0, 0));
    }
    }
}

QByteArray Field::AsBytes() const
{
    const unsigned char *row = m_q->currentRow();
    if (readAt<short>(row + m_nullOffset))
        return {};
    const unsigned char *p = row + m_offset;
    switch (m_type) {
    case SQL_VARYING:
        return QByteArray(reinterpret_cast<const char *>(p + 2), readAt<unsigned short>(p));
    case SQL_TEXT:
        return QByteArray(reinterpret_cast<const char *>(p), m_length);
    case SQL_BLOB: {
        Transaction *tr = m_q->TransactionObj();
        if (!tr || !tr->Active())
            throw DbError(QStringLiteral("Obsah pole %1 už nelze přečíst: transakce skončila.").arg(m_name));
        return fb::call([&] { return readBlob(m_q->DatabaseObj()->attachment(), tr->handle(), readAt<ISC_QUAD>(p)); });
    }
    default:
        return toWin1250(AsString());
    }
}

QVariant Field::Value() const
{
    if (IsNull())
        return {};
    switch (m_kind) {
    case FieldKind::Integer:
        return AsInteger();
    case FieldKind::Number:
        return QVariant::fromValue(AsDecimal());
    case FieldKind::Float:
        return AsFloat();
    case FieldKind::Date:
        return AsDate();
    case FieldKind::Time:
        return toQTime(readAt<ISC_TIME>(m_q->currentRow() + m_offset));
    case FieldKind::DateTime:
        return AsDateTime();
    case FieldKind::Blob:
        return AsBytes();
    case FieldKind::Boolean:
        return AsInteger() != 0;
    default:
        return AsString();
    }
}

// ---------------------------------------------------------------------------------------------
// Param

void Param::Clear()
{
    m_kind = Kind::Null;
    m_value = QVariant();
}

void Param::SetString(const QString &value)
{
    m_kind = Kind::String;
    m_value = value;
}

void Param::SetInteger(qint64 value)
{
    m_kind = Kind::Integer;
    m_value = value;
}

void Param::SetFloat(double value)
{
    m_kind = Kind::Float;
    m_value = value;
}

void Param::SetDecimal(const Decimal &value)
{
    m_kind = Kind::Decimal;
    m_value = QVariant::fromValue(value);
}

void Param::SetDate(const QDate &value)
{
    if (!value.isValid()) {
        Clear();
        return;
    }
    m_kind = Kind::Date;
    m_value = value;
}

void Param::SetDateTime(const QDateTime &value)
{
    if (!value.isValid()) {
        Clear();
        return;
    }
    m_kind = Kind::DateTime;
    m_value = value;
}

void Param::SetBlob(const QByteArray &bytes)
{
    m_kind = Kind::Blob;
    m_value = bytes;
}

void Param::SetTextBlob(const QString &text)
{
    SetBlob(toWin1250(text));
}

void Param::SetValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        Clear();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        SetInteger(value.toLongLong());
        break;
    case QMetaType::Bool:
        SetInteger(value.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        SetFloat(value.toDouble());
        break;
    case QMetaType::QDate:
        SetDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        SetDateTime(value.toDateTime());
        break;
    case QMetaType::QByteArray:
        SetBlob(value.toByteArray());
        break;
    default:
        if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
            SetDecimal(value.value<Decimal>());
        else
            SetString(value.toString());
    }
}

QString Param::AsString() const
{
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Decimal:
        return m_value.value<Decimal>().toString(kv::formats().decimalSeparator);
    case Kind::Float:
        return floatText(m_value.toDouble());
    case Kind::Date:
        return dateText(m_value.toDate());
    case Kind::DateTime:
        return dateTimeText(m_value.toDateTime());
    case Kind::Blob:
        return fromWin1250(m_value.toByteArray());
    default:
        return m_value.toString();
    }
}

qint64 Param::AsInteger() const
{
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return m_value.toLongLong();
    case Kind::Decimal:
        return m_value.value<Decimal>().toInt();
    default: {
        bool ok = false;
        qint64 v = AsString().trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(AsString(), "celé číslo");
        return v;
    }
    }
}

Decimal Param::AsDecimal() const
{
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return Decimal::fromInt(m_value.toLongLong());
    case Kind::Decimal:
        return m_value.value<Decimal>();
    default: {
        auto v = Decimal::parse(AsString());
        if (!v)
            conversionError(AsString(), "číslo");
        return *v;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// StoredProc

StoredProc::StoredProc(Database *database, Transaction *transaction, QObject *parent)
    : QObject(parent), m_query(std::make_unique<Query>(database, transaction))
{
}

StoredProc::~StoredProc() = default;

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

Param &StoredProc::InputParam(int index)
{
    if (index < 0)
        throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(index));
    if (size_t(index) >= m_inputs.size())
        m_inputs.resize(size_t(index) + 1);
    return m_inputs[size_t(index)];
}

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
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_name;
    if (!m_inputs.empty()) {
        QStringList marks;
        for (size_t i = 0; i < m_inputs.size(); ++i)
            marks << QStringLiteral("?");
        sql += u'(' + marks.join(u',') + u')';
    }
    if (m_query->SQL() != sql)
        m_query->SetSQL(sql);
    for (size_t i = 0; i < m_inputs.size(); ++i)
        m_query->Params(int(i)) = m_inputs[i];
    m_query->Open();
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

Param &StoredProc::ParamByName(const QString &name)
{
    for (Param &p : m_outputs)
        if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw DbError(QStringLiteral("Parametr %1 neexistuje.").arg(name));
}

} // namespace db
