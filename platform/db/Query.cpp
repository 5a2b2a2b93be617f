// The query and its rows of the database layer (Database.h).
#include "Database.h"
#include "DbInternal.h"
#include "FbCore.h"
#include "Win1250.h"

#include "platform/os/Formats.h"
#include "platform/os/PackedBlocks.h"

#include <ibase.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <utility>

using namespace Firebird;

namespace db {

using namespace internal;

// The fetched rows of a result. Each row is fetched whole into a buffer of the output message,
// then kept packed: every VARCHAR holds only the bytes of its value, not its declared length. The
// packed rows are gathered in blocks of kBlockRows and every full block is compressed
// (kv::PackedBlocks); the last few blocks read stay unpacked, so a screen of rows or a walk
// through the result either way unpacks each block once. Rows are read back whole: the last two
// rows asked for stay unpacked. A replaced or inserted row is kept packed beside the blocks and
// read from there. Rows are numbered in the result's order as the list shows it: until a row is
// inserted or removed that is the order of fetching; after it a short table of pieces (runs of
// fetched rows, single inserted rows) maps the numbers to the rows kept. A forward-only result
// keeps just the row it stands on.
class RowStore {
public:
    // A VARCHAR of the message: the offset of its length word, its declared bytes and the offset
    // of its null flag.
    struct Varying {
        unsigned offset = 0;
        unsigned length = 0;
        unsigned nullOffset = 0;
    };
    void reset(unsigned rowLength, bool forwardOnly, std::vector<Varying> varyings)
    {
        clear();
        m_length = std::max(1u, rowLength);
        m_forwardOnly = forwardOnly;
        std::sort(varyings.begin(), varyings.end(), [](const Varying &a, const Varying &b) { return a.offset < b.offset; });
        m_varyings = std::move(varyings);
        m_fetch.assign(m_length, 0);
        m_current.assign(m_length, 0);
    }
    // Where the next row is fetched.
    unsigned char *fetchBuffer() { return m_fetch.data(); }
    // The row fetched into fetchBuffer() is kept as the next row.
    void append()
    {
        if (m_forwardOnly) {
            m_fetch.swap(m_current);
            return;
        }
        m_openStarts.push_back(quint32(m_open.size()));
        store(m_fetch.data(), m_open);
        if (m_openStarts.size() == size_t(kBlockRows)) {
            m_blocks.Add(reinterpret_cast<const char *>(m_open.data()), qsizetype(m_open.size()));
            m_open.clear();
            m_openStarts.clear();
        }
        const int fetched = m_fetched++;
        if (!m_mapped)
            return;
        // A fetched row follows the last row shown.
        if (!m_pieces.empty() && m_pieces.back().start >= 0 && m_pieces.back().start + m_pieces.back().count == fetched) {
            ++m_pieces.back().count;
            ++m_ends.back();
        } else {
            m_pieces.push_back({fetched, 1});
            m_ends.push_back((m_ends.empty() ? 0 : m_ends.back()) + 1);
        }
    }
    // A whole message of the same layout inserted as row n (0 <= n <= rows shown), the rows from
    // n on moving down by one.
    void insert(int n, const unsigned char *message)
    {
        mapRows();
        std::vector<unsigned char> packed;
        store(message, packed);
        packed.shrink_to_fit();
        m_inserted.push_back(std::move(packed));
        const int id = -int(m_inserted.size());
        const size_t at = splitAt(n);
        m_pieces.insert(m_pieces.begin() + qsizetype(at), Piece{id, 1});
        rebuildEnds();
    }
    // Row n (shown) removed, the rows after it moving up by one.
    void remove(int n)
    {
        mapRows();
        const int id = kept(n);
        splitAt(n + 1);
        const size_t at = splitAt(n);
        m_pieces.erase(m_pieces.begin() + qsizetype(at));
        rebuildEnds();
        if (id < 0)
            m_inserted[size_t(-id - 1)] = {};
        else
            m_replaced.erase(id);
        forget(id);
    }
    // Row n is replaced by a whole message of the same layout.
    void replace(int n, const unsigned char *message)
    {
        if (m_forwardOnly) {
            std::memcpy(m_current.data(), message, m_length);
            return;
        }
        const int id = kept(n);
        std::vector<unsigned char> &packed = id < 0 ? m_inserted[size_t(-id - 1)] : m_replaced[id];
        packed.clear();
        store(message, packed);
        packed.shrink_to_fit();
        forget(id);
    }
    // Row n whole, valid until another row is asked for.
    const unsigned char *row(int n) const
    {
        if (m_forwardOnly)
            return m_current.data();
        const int id = kept(n);
        for (const Unpacked &u : m_unpacked)
            if (u.row == id)
                return u.message.data();
        Unpacked &u = m_unpacked[m_nextUnpacked];
        m_nextUnpacked = 1 - m_nextUnpacked;
        u.message.resize(m_length);
        unpack(packedRow(id), u.message.data());
        u.row = id;
        return u.message.data();
    }
    void clear()
    {
        m_blocks.Clear();
        m_open = {};
        m_openStarts = {};
        m_replaced = {};
        m_inserted = {};
        m_pieces = {};
        m_ends = {};
        m_mapped = false;
        m_fetched = 0;
        for (Unpacked &u : m_unpacked) {
            u.row = kNone;
            u.message = {};
        }
    }

private:
    static constexpr int kBlockRows = 1024;
    static constexpr int kNone = INT_MIN; // an unpacked slot holding no row
    // A run of rows as the result shows them: fetched rows start .. start + count - 1, or (start
    // below 0) the inserted row -start - 1 alone.
    struct Piece {
        int start = 0;
        int count = 0;
    };
    // The row kept for shown row n: the fetched row's number, or below 0 an inserted row.
    int kept(int n) const
    {
        if (!m_mapped)
            return n;
        const auto it = std::upper_bound(m_ends.begin(), m_ends.end(), n);
        const size_t i = size_t(it - m_ends.begin());
        const Piece &p = m_pieces[i];
        return p.start < 0 ? p.start : p.start + (n - (i == 0 ? 0 : m_ends[i - 1]));
    }
    // From the first insertion or removal on, the rows shown are mapped by pieces.
    void mapRows()
    {
        if (m_mapped)
            return;
        m_mapped = true;
        if (m_fetched > 0) {
            m_pieces.push_back({0, m_fetched});
            m_ends.push_back(m_fetched);
        }
    }
    // The piece index at which shown row n begins, a piece split there when n falls inside it.
    size_t splitAt(int n)
    {
        const auto it = std::upper_bound(m_ends.begin(), m_ends.end(), n);
        const size_t i = size_t(it - m_ends.begin());
        if (i == m_pieces.size())
            return i;
        const int first = i == 0 ? 0 : m_ends[i - 1];
        if (n == first)
            return i;
        Piece &p = m_pieces[i];
        const Piece tail{p.start + (n - first), p.count - (n - first)};
        p.count = n - first;
        m_pieces.insert(m_pieces.begin() + qsizetype(i) + 1, tail);
        m_ends.insert(m_ends.begin() + qsizetype(i), n);
        return i + 1;
    }
    void rebuildEnds()
    {
        m_ends.clear();
        int end = 0;
        for (const Piece &p : m_pieces)
            m_ends.push_back(end += p.count);
    }
    // A kept row changed or went: its unpacked copy is not read again.
    void forget(int id)
    {
        for (Unpacked &u : m_unpacked)
            if (u.row == id)
                u.row = kNone;
    }
    static unsigned short lengthAt(const unsigned char *p)
    {
        unsigned short v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // The message packed at the end of out.
    void store(const unsigned char *message, std::vector<unsigned char> &out) const
    {
        size_t written = out.size();
        out.resize(written + m_length); // a packed row is never longer than its message
        size_t at = 0;
        for (const Varying &v : m_varyings) {
            const size_t data = size_t(v.offset) + 2;
            std::memcpy(out.data() + written, message + at, data - at);
            written += data - at;
            short null;
            std::memcpy(&null, message + v.nullOffset, sizeof null);
            const unsigned short length = null ? 0 : std::min<unsigned short>(lengthAt(message + v.offset), v.length);
            std::memcpy(out.data() + written - 2, &length, sizeof length);
            std::memcpy(out.data() + written, message + data, length);
            written += length;
            at = data + v.length;
        }
        std::memcpy(out.data() + written, message + at, m_length - at);
        written += m_length - at;
        out.resize(written);
    }
    // The bytes row n takes packed.
    size_t packedSize(const unsigned char *packed) const
    {
        size_t at = 0, read = 0;
        for (const Varying &v : m_varyings) {
            const size_t data = size_t(v.offset) + 2;
            read += data - at;
            read += lengthAt(packed + read - 2);
            at = data + v.length;
        }
        return read + (m_length - at);
    }
    void unpack(const unsigned char *packed, unsigned char *out) const
    {
        size_t at = 0, read = 0;
        for (const Varying &v : m_varyings) {
            const size_t data = size_t(v.offset) + 2;
            std::memcpy(out + at, packed + read, data - at);
            read += data - at;
            const unsigned short length = lengthAt(out + v.offset);
            std::memcpy(out + data, packed + read, length);
            read += length;
            at = data + v.length;
        }
        std::memcpy(out + at, packed + read, m_length - at);
    }
    // Kept row n packed: inserted, replaced, in the open block or in its block unpacked.
    const unsigned char *packedRow(int n) const
    {
        if (n < 0)
            return m_inserted[size_t(-n - 1)].data();
        if (!m_replaced.empty()) {
            const auto it = m_replaced.find(n);
            if (it != m_replaced.end())
                return it->second.data();
        }
        const qsizetype block = n / kBlockRows;
        const size_t inBlock = size_t(n % kBlockRows);
        if (block == m_blocks.Count())
            return m_open.data() + m_openStarts[inBlock];
        kv::PackedBlocks::Slot &slot = m_blocks.Unpacked(block);
        const auto *bytes = reinterpret_cast<const unsigned char *>(slot.bytes.constData());
        if (slot.starts.empty()) {
            slot.starts.reserve(kBlockRows);
            size_t at = 0;
            for (int r = 0; r < kBlockRows; ++r) {
                slot.starts.push_back(quint32(at));
                at += packedSize(bytes + at);
            }
        }
        return bytes + slot.starts[inBlock];
    }

    struct Unpacked {
        int row = kNone;
        std::vector<unsigned char> message;
    };
    kv::PackedBlocks m_blocks;             // the full blocks
    std::vector<unsigned char> m_open;     // the block being filled
    std::vector<quint32> m_openStarts;     // where each of its rows begins
    std::unordered_map<int, std::vector<unsigned char>> m_replaced; // replaced fetched rows, packed
    std::vector<std::vector<unsigned char>> m_inserted;             // inserted rows, packed
    std::vector<Piece> m_pieces; // the rows shown, once mapped
    std::vector<int> m_ends;     // the shown row after each piece
    bool m_mapped = false;
    int m_fetched = 0;
    std::vector<Varying> m_varyings;
    std::vector<unsigned char> m_fetch, m_current;
    mutable std::array<Unpacked, 2> m_unpacked;
    mutable int m_nextUnpacked = 0;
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

void Query::SetParamCheck(bool on)
{
    if (m_paramCheck == on)
        return;
    SetSQL(m_sql); // the preparation and the parameters belonged to the other reading
    m_paramCheck = on;
}

QString Query::statementText(std::vector<QString> &names) const
{
    if (!m_paramCheck) {
        names.clear();
        return m_sql;
    }
    return extractParams(m_sql, names);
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

    d->preparedText = statementText(d->positionNames);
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
        statementText(names);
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

bool Query::IsQuery()
{
    Prepare();
    return returnsCursor();
}

void Query::Open()
{
    Close();
    Prepare();
    Transaction &tr = liveTransaction();
    InputMessage in;
    buildInput(&in);
    ThrowStatusWrapper &st = fb::status();
    std::vector<RowStore::Varying> varyings;
    for (const Field &f : d->fields)
        if (f.m_type == SQL_VARYING)
            varyings.push_back({f.m_offset, f.m_length, f.m_nullOffset});
    d->rows.reset(d->outLength, m_forwardOnly, std::move(varyings));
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
        unsigned char *out = d->outLength ? d->rows.fetchBuffer() : nullptr;
        fb::call([&] {
            m_stmt->execute(&st, tr.handle(), in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), d->outMeta, out);
            m_rowsAffected = qint64(m_stmt->getAffectedRecords(&st));
        });
        d->rowCount = d->fields.empty() ? 0 : 1;
        if (d->rowCount == 0)
            d->rows.clear();
        else
            d->rows.append();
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
    // The row is fetched beside the rows kept (a forward-only result keeps the row it stands on
    // until the next one came, so the last row stays readable past the end).
    unsigned char *at = d->rows.fetchBuffer();
    int rc = fb::call([&] { return m_rs->fetchNext(&fb::status(), at); });
    if (rc == IStatus::RESULT_OK) {
        d->rows.append();
        ++d->rowCount;
        return true;
    }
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

bool Query::SameRowLayout(const Query &source) const
{
    if (!m_open || m_forwardOnly || !source.m_open || source.d->rowCount == 0 || d->outLength != source.d->outLength
        || d->fields.size() != source.d->fields.size())
        return false;
    for (size_t i = 0; i < d->fields.size(); ++i) {
        const Field &a = d->fields[i], &b = source.d->fields[i];
        if (a.m_name != b.m_name || a.m_type != b.m_type || a.m_subType != b.m_subType || a.m_charSet != b.m_charSet
            || a.m_scale != b.m_scale || a.m_offset != b.m_offset || a.m_nullOffset != b.m_nullOffset || a.m_length != b.m_length)
            return false;
    }
    return true;
}

bool Query::ReplaceCurrentRow(Query &source)
{
    if (d->rowCount == 0 || !SameRowLayout(source))
        return false;
    d->rows.replace(m_row, source.currentRow());
    return true;
}

bool Query::InsertRow(int recNo, Query &source)
{
    if (recNo < 1 || recNo > d->rowCount + 1 || !SameRowLayout(source))
        return false;
    d->rows.insert(recNo - 1, source.currentRow());
    ++d->rowCount;
    m_row = recNo - 1;
    m_eof = false;
    return true;
}

bool Query::DeleteRow(int recNo)
{
    if (!m_open || m_forwardOnly || recNo < 1 || recNo > d->rowCount)
        return false;
    d->rows.remove(recNo - 1);
    --d->rowCount;
    if (m_row > recNo - 1)
        --m_row;
    // The row after the last one kept takes the place of a last row removed.
    if (m_row >= d->rowCount)
        fetchOne();
    m_row = std::clamp(m_row, 0, std::max(0, d->rowCount - 1));
    m_eof = d->rowCount == 0;
    return true;
}

const unsigned char *Query::currentRow() const
{
    if (!m_open || d->rowCount == 0)
        throw DbError(QStringLiteral("Dotaz nemá žádný záznam."));
    return d->rows.row(m_row);
}

} // namespace db
