/*
 * Builds the handheld file's lines section by section from one query, closing it after each
 * section so it can be reused for the next. WritePdaExport encodes them in WIN1250 and replaces
 * the file through QSaveFile. ExportToPda runs both steps in order and shows the outcome.
 */
#include "uPdaExport.h"

#include "common/uGlot.h"
#include "ledger/core/uBoundStatement.h"
#include "ledger/core/uGlobal.h"
#include "platform/db/Database.h"
#include "platform/os/Win1250.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QSaveFile>

namespace {

// The two columns of each row as "first;second".
void addPairs(QStringList &lines, db::Query &query, const BoundStatement &statement)
{
    // The query is closed at the end so the next section can open it again.
    OpenBound(query, statement);
    for (; !query.Eof(); query.Next())
        lines << query.Fields(0).AsString().trimmed() + u';' + query.Fields(1).AsString().trimmed();
    query.Close();
}

} // namespace

QString PdaExportDirectory()
{
    const QString dir = LedgerIni().ReadString(QStringLiteral("PDA"), QStringLiteral("ExportDir")).trimmed();
    // When [PDA] ExportDir is blank after trimming, the program folder's "KVORA_PDA" is used.
    return ProgramPath(dir.isEmpty() ? QStringLiteral("KVORA_PDA") : dir);
}

QStringList PdaExportLines(db::Query &query, int unitId)
{
    QStringList lines = {QStringLiteral("[UNI]"), QStringLiteral("UNI_GID;"), QString::number(unitId)};

    lines << QStringLiteral("[DEF]") << QStringLiteral("DEF_GID;TYP_NAZ;");
    addPairs(lines, query,
             {QStringLiteral("select def_gid, typ_naz from t_def inner join t_typ on typ_gid = def_typ_gid where def_uni_gid = ? order by def_gid"),
              {BoundKey(unitId)}});

    lines << QStringLiteral("[PAR]");
    // With select *, the header is built from the result's field names in column order, each
    // followed by ';', so the data lines match it column for column.
    OpenBound(query, {QStringLiteral("select * from t_partneri order by par_gid"), {}});
    QString header;
    for (int f = 0; f < query.FieldCount(); ++f)
        header += query.Fields(f).FieldName() + u';';
    lines << header;
    for (; !query.Eof(); query.Next()) {
        QString line;
        for (int f = 0; f < query.FieldCount(); ++f)
            line += query.Fields(f).AsString().trimmed() + u';';
        lines << line;
    }
    query.Close();

    lines << QStringLiteral("[UCT]") << QStringLiteral("UCT_GID;UCT_TIT;");
    addPairs(lines, query, {QStringLiteral("select uct_gid, uct_tit from t_ucty where uct_uni_gid = ? order by uct_gid"), {BoundKey(unitId)}});

    lines << QStringLiteral("[UCK]") << QStringLiteral("UCK_GID;UCK_NAZ;");
    addPairs(lines, query, {QStringLiteral("select uck_gid, uck_naz from t_uckody order by uck_gid"), {}});
    return lines;
}

bool WritePdaExport(const QString &directory, const QStringList &lines, QString *error)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(directory)) {
        *error = Translate(QStringLiteral("Složku nelze vytvořit: ")) + directory;
        return false;
    }
    // The last line also gets its CR LF.
    const QByteArray bytes = kv::toWin1250((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QSaveFile file(QDir(directory).filePath(PdaExportFileName));
    // A failed open, a short write or a failed commit leaves the previous file in place. The
    // uncommitted temporary file is dropped when file goes out of scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.fileName() + QStringLiteral(": ") + file.errorString();
    return false;
}

void ExportToPda(db::Query &query, int unitId)
{
    QStringList lines;
    {
        kv::WaitCursor wait;
        try {
            lines = PdaExportLines(query, unitId);
        } catch (const db::DbError &e) {
            // The query is closed after a failure, so that a query left open does not stay that
            // way.
            query.Close();
            kv::ShowError(Translate(QStringLiteral("Export pro PDA se nepodařil: ")) + e.Message());
            return;
        }
    }
    const QString directory = PdaExportDirectory();
    QString error;
    if (!WritePdaExport(directory, lines, &error)) {
        kv::ShowError(Translate(QStringLiteral("Export pro PDA se nepodařil: ")) + error);
        return;
    }
    kv::ShowInformation(Translate(QStringLiteral("Export pro PDA hotov.")) + u'\n' + QDir(directory).filePath(PdaExportFileName));
}
