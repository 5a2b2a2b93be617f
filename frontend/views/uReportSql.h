#pragma once
// What the report statements of dn_reports share: the %UZI macro, which puts columns of the
// logged-in user's t_uzivatele row into the statement as one literal ("%UZIJMEPRI%" stands for
// uzi_jme and uzi_pri, each value followed by one blank), and the parameter definitions of
// menu reports.
#include <QChar>
#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace reportsql {

// The first "%UZI...%" of the statement (the text from "%UZI" to the next '%' inclusive); empty
// when there is none.
QString UserMacro(const QString &sql);
// The suffixes of the macro's columns ("%UZIJMEPRI%" gives "JME", "PRI").
QStringList UserMacroSuffixes(const QString &macro);

// Replaces every occurrence of the statement's first %UZI macro by the values of the user's row
// (read bound on the query by UserGid), joined each with a blank after it, wrapped in the
// delimiter with every delimiter inside doubled, so that a name with an apostrophe or a double
// quote stays one literal. A statement without the macro comes back as it is. A suffix that is no
// column name, and a database error, raise db::DbError; the query is closed afterwards.
QString ExpandUserMacro(db::Query &query, const QString &sql, QChar delimiter);

// One item of a menu report's parameter definition ("D_Od", "Typ;t_typ.typ_nazev").
struct ReportParam {
    QString label;
    QChar type = u'S'; // 'S' text, 'D' date, any other letter a whole number
    QString table;     // the pick list's table and column; empty without one
    QString column;
};

// The items of a definition, split at '\'. An item's table and column end at a second ';'
// ("Typ;t_typ.typ_nazev;" as a view action hands it on names t_typ.typ_nazev).
QList<ReportParam> ParseReportParams(const QString &definition);

// True for a plain name of a table or column (letters, digits, '_' and '$', not beginning with a
// digit): only such names are put into a pick list's statement.
bool IsPlainName(const QString &name);

} // namespace reportsql
