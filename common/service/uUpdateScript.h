#pragma once
// The cumulative update script of both programs ("internet/updates.sql" of the ledger,
// "internet/updatesHalvik.sql" of the front-end): numbered blocks of SQL, read as lines.
//
//     ***** 00000012 Nové sloupce faktur      a header: "*****" at the start, the block number
//     alter table t_faktury                   (characters 7 to 14, taken as they stand) and the
//     add fak_pozn varchar(80)                description (characters 16 to 80); characters 6
//     COMMIT                                  and 15 separate them
//     update t_faktury set fak_pozn = ''      SQL lines: statements separated by the word COMMIT
//     %%%%%                                   the end of the block: it is applied now, if new
//
// Lines before the first header and lines after the last "%%%%%" are never run. A header clears
// what was collected before it, so a block whose "%%%%%" is missing before the next header is
// never applied.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct UpdateBlockHeader {
    QString Number;      // 8 characters, blanks included
    QString Description; // at most 65 characters
};

// The header a line holds, when it starts with "*****".
std::optional<UpdateBlockHeader> ParseUpdateHeader(const QString &line);

// The lines of a script file, split at CR LF, LF or CR: its text as kv::DecodeText reads it (a
// byte-order mark taken off, valid UTF-8 as UTF-8, else WIN1250), each line cleaned as a typed
// line is (kv::OneLineText: tabs become blanks, NUL and the other control characters go), so
// the script stores no control character in a text column.
QStringList UpdateScriptLines(const QByteArray &bytes);

// The statements of a block: its SQL lines joined with one blank between them and split at
// every "COMMIT" (capital letters only, wherever it stands, inside a longer word too), the word
// itself dropped. The text after the last "COMMIT" is the last statement, even when it is empty.
QStringList SplitUpdateStatements(const QStringList &sqlLines);

// One thing the run does, in the order of the script.
struct UpdateScriptStep {
    enum class Kind {
        Header,  // a block begins: the run looks its number up in the history
        BlockEnd // "%%%%%" after a header: the run applies Sql when the block is new
    };
    Kind kind = Kind::Header;
    int Line = 0;             // 0-based index of the line in the script
    QString Text;             // Header: the line as it stands
    UpdateBlockHeader Header; // the block the step belongs to
    QStringList Sql;          // BlockEnd: the lines since the header or the previous "%%%%%"
};

// The steps of a script. A "%%%%%" before any header gives no step.
QList<UpdateScriptStep> ParseUpdateScript(const QStringList &lines);
