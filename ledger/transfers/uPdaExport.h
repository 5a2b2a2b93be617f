#pragma once
// The handheld export: the current unit's code lists in one text file "exportpda.kvora" for the
// handheld program, rewritten at every export. WIN1250, lines ended by CR LF, sections in this
// order, each with a header line; values trimmed of blanks around them:
//
//     [UNI]  UNI_GID;                 the unit's key
//     [DEF]  DEF_GID;TYP_NAZ;         per series of the unit: key;type name
//     [PAR]  <every column of t_partneri>;   per partner (all units): every column's text;
//     [UCT]  UCT_GID;UCT_TIT;         per cash desk or account of the unit: key;name
//     [UCK]  UCK_GID;UCK_NAZ;         per document group: key;name
//
// The data lines of [DEF], [UCT] and [UCK] have no ';' at their end; the header lines and the
// [PAR] lines have one after every item. The file has no escape: a ';' or a line break inside a
// value goes into the file as it is.
#include <QString>
#include <QStringList>

namespace db {
class Query;
}

inline const QString PdaExportFileName = QStringLiteral("exportpda.kvora");

// The folder of the file: [PDA] ExportDir of kvora.ini, "KVORA_PDA" in the program folder by
// default (a relative folder counts from the program folder).
QString PdaExportDirectory();

// The file's lines for the unit (reads the database; raises db::DbError).
QStringList PdaExportLines(db::Query &query, int unitId);

// Writes the lines into the folder (created when missing), whole or not at all: a file that
// cannot be written leaves the old one. False with the reason in *error.
bool WritePdaExport(const QString &directory, const QStringList &lines, QString *error);

// "Export do PDA": the current unit's file written and "Export pro PDA hotov." with its name
// shown, or the reason it failed.
void ExportToPda(db::Query &query, int unitId);
