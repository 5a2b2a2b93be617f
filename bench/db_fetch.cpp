// Fetching 100,000 rows of 10 columns as text: through the database layer, and through a bare
// loop over the Firebird client with the same conversions, in one run.
#include "platform/db/Database.h"
#include "platform/db/FbCore.h"
#include "platform/db/Win1250.h"
#include "platform/os/Formats.h"

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select r_gid, r_a, r_b, r_c, r_d, r_e, r_amt, r_vat, r_dat, r_typ from t_rows");

struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Database> database;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("BENCH.FDB"));
        QFile::copy(QStringLiteral(KV_TEMPLATE_DB), path);
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        database = std::make_unique<db::Database>();
        database->SetDatabaseName(path);
        database->SetParam(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
        database->Open();
        auto *tr = new db::Transaction(database.get(), database.get());
        db::Query q(database.get(), tr);
        q.SetSQL(QStringLiteral("create table t_rows (r_gid integer not null primary key, r_a varchar(30), "
                                "r_b varchar(30), r_c varchar(40), r_d varchar(20), r_e varchar(60), "
                                "r_amt numeric(15,2), r_vat numeric(15,2), r_dat date, r_typ char(1))"));
        q.ExecSQL();
        tr->Commit();
        q.SetSQL(QStringLiteral(
                     "execute block as declare i integer = 0; begin while (i < %1) do begin "
                     "insert into t_rows values (:i, 'Příjmový doklad ' || :i, 'Partner s.r.o.', "
                     "'Úhrada faktury číslo ' || :i, 'PD' || :i, 'Poznámka k dokladu, která je trochu delší', "
                     ":i * 1.37, :i * 0.21, dateadd(mod(:i, 3650) day to date '2016-01-01'), 'A'); "
                     "i = i + 1; end end")
                     .arg(kRows));
        q.ExecSQL();
        tr->Commit();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void LayerFetchAsText(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Transaction tr(f.database.get());
    db::Query q(f.database.get(), &tr);
    q.SetSQL(kSelect);
    for (auto _ : state) {
        qsizetype chars = 0;
        q.Open();
        const int n = q.FieldCount();
        while (!q.Eof()) {
            for (int i = 0; i < n; ++i)
                chars += q.Fields(i).AsString().size();
            q.Next();
        }
        q.Close();
        benchmark::DoNotOptimize(chars);
    }
    tr.Commit();
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same work without the layer: one reused buffer, the conversions written out by hand.
void BareFetchAsText(benchmark::State &state)
{
    using namespace Firebird;
    Fixture &f = fixture();
    ThrowStatusWrapper &st = db::fb::status();
    IAttachment *att = f.database->attachment();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_nowait};
    ITransaction *tra = att->startTransaction(&st, sizeof tpb, tpb);
    QByteArray sql = kSelect.toLatin1();
    IStatement *stmt = att->prepare(&st, tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *meta = stmt->getOutputMetadata(&st);
    const unsigned n = meta->getCount(&st);
    std::vector<unsigned> types(n), offsets(n), nulls(n), lengths(n);
    std::vector<int> scales(n);
    for (unsigned i = 0; i < n; ++i) {
        types[i] = meta->getType(&st, i) & ~1u;
        offsets[i] = meta->getOffset(&st, i);
        nulls[i] = meta->getNullOffset(&st, i);
        lengths[i] = meta->getLength(&st, i);
        scales[i] = meta->getScale(&st, i);
    }
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    for (auto _ : state) {
        qsizetype chars = 0;
        IResultSet *rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            for (unsigned i = 0; i < n; ++i) {
                const unsigned char *p = buffer.data() + offsets[i];
                QString s;
                if (*reinterpret_cast<const short *>(buffer.data() + nulls[i])) {
                } else if (types[i] == SQL_VARYING) {
                    s = kv::fromWin1250(reinterpret_cast<const char *>(p + 2), *reinterpret_cast<const unsigned short *>(p));
                } else if (types[i] == SQL_TEXT) {
                    s = kv::fromWin1250(reinterpret_cast<const char *>(p), lengths[i]);
                } else if (types[i] == SQL_LONG) {
                    s = QString::number(*reinterpret_cast<const int *>(p));
                } else if (types[i] == SQL_INT64) {
                    s = db::Decimal(*reinterpret_cast<const qint64 *>(p), -scales[i]).toString(u',');
                } else if (types[i] == SQL_TYPE_DATE) {
                    s = QDate::fromJulianDay(*reinterpret_cast<const ISC_DATE *>(p) + 2400001).toString(QStringLiteral("dd.MM.yyyy"));
                }
                chars += s.size();
            }
        }
        rs->close(&st);
        benchmark::DoNotOptimize(chars);
    }
    meta->release();
    stmt->free(&st);
    tra->commit(&st);
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BareFetchAsText)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LayerFetchAsText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
