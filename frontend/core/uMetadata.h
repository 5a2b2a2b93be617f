#pragma once
// The front-end's metadata model: one plain struct per dn_* table, named after the table and
// holding its columns under their own names, and one reader per table that fills the struct
// from the current row of a query ("select * from dn_views ...", or a join such as
// "select sta_tit, sta_uni, dn_design.*, dn_views.* ..."). This is the one place that knows the
// columns of each table and the defaults of the optional ones; windows read metadata through it.
//
// Readers look fields up by name, ignoring case. A column the query does not return gives its
// default: the empty text, 0, an empty blob, except for the six columns older databases may
// lack, whose defaults are those the program takes when the column is missing:
//   des_lim      absent: no row-limit panel (std::nullopt)
//   exe_sav      absent: -1 (a detail action needs a saved, valid record)
//   exe_wng_gid  absent: 0 (no confirmation text)
//   vie_wng_gid  absent: 0 (the plain delete question)
//   col_lck      absent: 0 (no lock button)
//   app_fnt      absent: the font stays as it is (std::nullopt)
// A null in an existing column reads as the empty text or 0.
//
// The macros and markers that may stand inside metadata texts, the control kinds of detail
// fields and the action groups are below as well.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace meta {

// --- macros and markers inside metadata texts --------------------------------------------------

// vie_sql, vie_sqd, rep_sql: replaced by LoginGid.
inline const QString MacroLoginGid = QStringLiteral("_ZARGID_");
// rep_sql of menu reports: replaced by LoginGid after MacroLoginGid.
inline const QString MacroLoginGidShort = QStringLiteral("_ZARGID");
// vie_sql, vie_sqd: replaced by UserGid.
inline const QString MacroUserGid = QStringLiteral("_USRGID_");
// A select-list column <abc>_UNI_GID of vie_sql (before " FROM "): the list is restricted to the
// logged-in unit; a detail field whose title holds it is preset with LoginGid.
inline const QString UnitGidMarker = QStringLiteral("_UNI_GID");
// vie_sql of a look-up view: replaced by the active language code and "_".
inline const QString MacroLanguage = QStringLiteral("_XLANGX_");
// rep_sql: "%UZI", three-letter column suffixes of t_uzivatele and "%".
inline const QString MacroUserColumns = QStringLiteral("%UZI");
// gri_par: the grid's SELECT starts after "GRID"; ":<field name>" places take detail fields.
inline const QString GridSelectMarker = QStringLiteral("GRIDSELECT ");
// Formulas over detail titles: the date inside is replaced by its day number.
inline const QString DateFunction = QStringLiteral("DATE(");
// The filter template passed to the look-up window: replaced by "Upper(<filter column>)".
inline const QString LookupFilterColumn = QStringLiteral("XXX");
// A leading "SUB_" of exe_par is dropped.
inline const QString ActionSubPrefix = QStringLiteral("SUB_");
// Update statements of the column generator bind vie_sql / vie_sqd as ":pBlob"; the save of a
// detail page binds its MEMO fields as "pBlob" + number.
inline const QString BlobParameter = QStringLiteral("pBlob");
// The key procedure of a table without one named in col_val: "SP_GEN_" + col_tab + "_ID"; its
// output parameter is "ID".
inline const QString KeyProcedurePrefix = QStringLiteral("SP_GEN_");
inline const QString KeyProcedureSuffix = QStringLiteral("_ID");
inline const QString KeyProcedureOutput = QStringLiteral("ID");

// Keywords searched in the upper-cased stored SQL, with their blanks: stored SQL writes them
// with blanks (or line breaks) around them.
inline const QString SqlFrom = QStringLiteral(" FROM ");
inline const QString SqlWhere = QStringLiteral(" WHERE ");
inline const QString SqlHaving = QStringLiteral(" HAVING ");
inline const QString SqlOrderBy = QStringLiteral(" ORDER BY ");

// The kinds of the columns the column generator edits, one letter per column in this order:
// G row key, I integer, S string, M text blob.
inline const QString ColumnGeneratorColumns = QStringLiteral(
    "col_gid;col_vie_gid;col_tab;col_col;col_tit;col_lft;col_top;col_hgt;col_wdt;col_cmp;col_ord;col_ins;col_upd;"
    "col_sel;col_reg;col_key;col_typ;col_lab;col_par;col_val;col_chg;col_req;col_msk;col_mnu;col_cop");
inline const QString ColumnGeneratorKinds = QStringLiteral("G;I;S;S;S;I;I;I;I;S;I;S;S;S;I;I;I;I;S;S;S;I;S;I;I");
inline const QString ViewGeneratorColumns = QStringLiteral(
    "vie_gid;vie_tit;vie_sql;vie_ins;vie_sel;vie_del;vie_upd;vie_lev;vie_ord;vie_typ;vie_par;vie_sqd;vie_hgt;vie_wdt;"
    "vie_wng_gid;vie_pag");
inline const QString ViewGeneratorKinds = QStringLiteral("G;S;M;S;S;S;S;I;I;S;S;M;I;I;I;S");

// Window size of a view whose vie_wdt / vie_hgt is 0, and the least width while the side panel
// of actions is shown on the list page.
inline constexpr int DefaultViewWidth = 760;
inline constexpr int DefaultViewHeight = 540;
inline constexpr int ListWidthWithSidePanel = 842;

// --- control kinds of detail fields (col_cmp) ----------------------------------------------------

enum class ControlKind { None, Edit, Pwd, Timestamp, Time, Date, Color, Calc, Combo, Necmb, Drop, History, Image, Memo };

// The kind named by col_cmp, compared exactly (upper case); any other text is None (the field
// shows its label alone).
ControlKind ControlKindOf(const QString &colCmp);
// The five-letter code in the names of generated controls ("EDITX", "PWDXX", "TIMES", ...);
// empty for None.
QString ControlCode(ControlKind kind);

// col_key of a detail field.
enum KeyKind : int { KeyColumn = -1, DefaultValue = -2, ComputedValue = -3 };

// exe_grp of an action.
enum class ActionGroup : int { OpenView = 0, StoredProcedure = 1, ShowForm = 2, DependentView = 3, OpenStart = 4, Document = 5 };

// --- the tables ------------------------------------------------------------------------------------

// Appearance of the application: one row.
struct DnApp {
    QString app_cpt;
    QString app_sch;
    int app_bkg = 0;
    QByteArray app_img;
    std::optional<QString> app_fnt; // nullopt: the database has no such column
    int app_row = 0;
    QString app_ver;
};

// A start: a menu item and start button opening a view window with tabs.
struct DnStart {
    int sta_gid = 0;
    QString sta_tit;
    int sta_ord = 0;
    QString sta_rol;
    int sta_uni = 0;
    QString sta_ins; // "<tab>;<caption>;<roles>" of a quick-create panel, or empty
};

// One tab of a start.
struct DnDesign {
    int des_gid = 0;
    int des_sta_gid = 0;
    int des_vie_gid = 0;
    int des_ord = 0;
    QString des_tit;
    QByteArray des_ico;
    QString des_key;
    std::optional<int> des_lim; // nullopt: the database has no such column
};

// A view: list SELECT and detail SELECT with their rights and pages.
struct DnView {
    int vie_gid = 0;
    QString vie_tit;
    QString vie_sql;
    QString vie_sqd;
    QString vie_par;
    QString vie_ins;
    QString vie_upd;
    QString vie_del;
    QString vie_sel;
    QString vie_typ;
    int vie_lev = 0;
    int vie_ord = 0;
    QString vie_pag;
    QString vie_cnd;
    int vie_wng_gid = 0;
    QString vie_doc;
    int vie_wdt = 0;
    int vie_hgt = 0;
};

// A list column (col_typ 0) or a detail field (col_typ = its page).
struct DnColumn {
    int col_gid = 0;
    int col_vie_gid = 0;
    int col_typ = 0;
    int col_ord = 0;
    QString col_tit;
    QString col_tab;
    QString col_col;
    QString col_sel;
    QString col_ins;
    QString col_upd;
    QString col_del;
    int col_wdt = 0;
    int col_lft = 0;
    int col_top = 0;
    int col_hgt = 0;
    int col_lab = 0;
    QString col_cmp;
    QString col_msk;
    QString col_par;
    int col_key = 0;
    QString col_val;
    int col_req = 0;
    int col_cop = 0;
    QString col_chg;
    int col_mnu = 0;
    QString col_var;
    int col_lck = 0;
    int col_reg = 0;

    ControlKind kind() const { return ControlKindOf(col_cmp); }
};

// A decoration of a detail page.
struct DnObject {
    int obj_vie_gid = 0;
    int obj_des_gid = 0;
    int obj_pag = 0;
    QString obj_cmp;
    QString obj_nam;
    int obj_lft = 0;
    int obj_top = 0;
    int obj_wdt = 0;
    int obj_hgt = 0;
    QString obj_val;
    int obj_clr = 0;
};

// A read-only grid of a detail page.
struct DnGrid {
    int gri_gid = 0;
    int gri_vie_gid = 0;
    int gri_pag = 0;
    int gri_top = 0;
    int gri_lft = 0;
    int gri_hgt = 0;
    int gri_wdt = 0;
    QString gri_par;
};

// An action of a view.
struct DnExtern {
    int exe_gid = 0;
    int exe_vie = 0;
    int exe_typ = 0;
    int exe_grp = 0;
    int exe_ord = 0;
    QString exe_tit;
    QString exe_rol;
    QString exe_par;
    int exe_sav = 0; // -1 when the database has no such column
    int exe_wng_gid = 0;
    int exe_mnu = 0;
};

struct DnWarning {
    int wng_gid = 0;
    QString wng_txt;
};

// An item of a pick list.
struct DnParam {
    QString par_cis;
    QString par_txt;
    int par_val = 0;
};

// A value of a history list.
struct DnHistory {
    QString his_par;
    QString his_val;
};

// A saved search and sort template.
struct DnFilter {
    // The sizes of its text columns (characters): the database refuses a longer text.
    static constexpr int NameLength = 100;       // fil_nam
    static constexpr int ConditionLength = 8000; // fil_fil
    static constexpr int OrderLength = 1000;     // fil_sor
    int fil_gid = 0;
    int fil_vie_gid = 0;
    int fil_usr_uid = 0;
    QString fil_nam;
    QString fil_typ;
    QString fil_fil;
    QString fil_sor;
    QString fil_sta;
};

struct DnReport {
    int rep_gid = 0;
    QString rep_tit;
    QString rep_typ;
    QString rep_vie_tit;
    QString rep_rol;
    QString rep_par;
    QString rep_ses;
    QString rep_sql;
};

// A phrase of the phrase library; phr_txt is the stored rich text as it is.
struct DnPhrase {
    int phr_gid = 0;
    int phr_usr_gid = 0;
    QString phr_key;
    QByteArray phr_txt;
};

struct DnIni {
    int ini_usr_gid = 0;
    QString ini_sec;
    QString ini_ite;
    QString ini_val;
};

struct DnRss {
    QString rss_nam;
    QString rss_url;
    int rss_usr_gid = 0;
};

struct DnLog {
    QString log_guid;
    QString log_sta;
    QString log_pcn;
    QString log_dbu;
    QString log_app;
};

struct DnLanguage {
    QString lan_tit;
    QString lan_cod;
};

// --- readers: the current row of an open query -------------------------------------------------

DnApp ReadApp(db::Query &q);
DnStart ReadStart(db::Query &q);
DnDesign ReadDesign(db::Query &q);
DnView ReadView(db::Query &q);
DnColumn ReadColumn(db::Query &q);
DnObject ReadObject(db::Query &q);
DnGrid ReadGrid(db::Query &q);
DnExtern ReadExtern(db::Query &q);
DnWarning ReadWarning(db::Query &q);
DnParam ReadParam(db::Query &q);
DnHistory ReadHistory(db::Query &q);
DnFilter ReadFilter(db::Query &q);
DnReport ReadReport(db::Query &q);
DnPhrase ReadPhrase(db::Query &q);
DnIni ReadIni(db::Query &q);
DnRss ReadRss(db::Query &q);
DnLog ReadLog(db::Query &q);
DnLanguage ReadLanguage(db::Query &q);

// Every row of an open query from its current row on, each through the reader; the query
// ends at its end. Example: ReadRows(q, ReadColumn).
template <typename Row>
QList<Row> ReadRows(db::Query &q, Row (*reader)(db::Query &))
{
    QList<Row> rows;
    for (; !q.Eof(); q.Next())
        rows << reader(q);
    return rows;
}

} // namespace meta
