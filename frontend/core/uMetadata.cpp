/*
 * Copies the current row of a db::Query into the records of the dn_ metadata tables, with one Read
 * function per table. It also translates a component word to a ControlKind, and a kind to its
 * five-letter control code. Every Read looks its columns up by name through three small helpers,
 * so a query that selects fewer columns still fills its record; the missing columns read as empty,
 * 0 or a stated fallback. The Read functions do not move the query: they read whichever row it
 * stands on.
 */
#include "uMetadata.h"

#include <array>

namespace meta {

namespace {

// name is the word ControlKindOf matches; code is its five-letter form, cut short or filled up
// with X.
struct KindName {
    ControlKind kind;
    const char *name;
    const char *code;
};

// Each kind and each name appears once, so either search finds at most one row; a kind not listed,
// None included, has no code.
constexpr std::array<KindName, 13> kindNames = {{
    {ControlKind::Edit, "EDIT", "EDITX"},
    {ControlKind::Pwd, "PWD", "PWDXX"},
    {ControlKind::Timestamp, "TIMESTAMP", "TIMES"},
    {ControlKind::Time, "TIME", "TIMEX"},
    {ControlKind::Date, "DATE", "DATEX"},
    {ControlKind::Color, "COLOR", "COLOR"},
    {ControlKind::Calc, "CALC", "CALCX"},
    {ControlKind::Combo, "COMBO", "COMBO"},
    {ControlKind::Necmb, "NECMB", "NECMB"},
    {ControlKind::Drop, "DROP", "DROPX"},
    {ControlKind::History, "HISTORY", "HISTO"},
    {ControlKind::Image, "IMAGE", "IMAGE"},
    {ControlKind::Memo, "MEMO", "MEMOX"},
}};

// A column the query does not return reads as its default; a null one as empty or 0.
QString text(db::Query &q, const char *name)
{
    db::Field *f = q.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

// absent covers a column the query lacks; a column that is present but null goes through AsInteger
// instead.
int integer(db::Query &q, const char *name, int absent = 0)
{
    db::Field *f = q.FindField(QLatin1String(name));
    if (!f)
        return absent;
    return int(f->AsInteger());
}

QByteArray bytes(db::Query &q, const char *name)
{
    // Blob columns, such as app_img, des_ico and phr_txt, are read as raw bytes.
    db::Field *f = q.FindField(QLatin1String(name));
    return f ? f->AsBytes() : QByteArray();
}

} // namespace

ControlKind ControlKindOf(const QString &colCmp)
{
    for (const KindName &k : kindNames)
        if (colCmp == QLatin1String(k.name))
            return k.kind;
    return ControlKind::None;
}

QString ControlCode(ControlKind kind)
{
    // Reverse lookup: ControlCode(ControlKindOf("TIMESTAMP")) gives "TIMES".
    for (const KindName &k : kindNames)
        if (k.kind == kind)
            return QLatin1String(k.code);
    return {};
}

DnApp ReadApp(db::Query &q)
{
    DnApp r;
    r.app_cpt = text(q, "app_cpt");
    r.app_sch = text(q, "app_sch");
    r.app_bkg = integer(q, "app_bkg");
    r.app_img = bytes(q, "app_img");
    // Assigned only when the column exists, so a query without app_fnt leaves the value a fresh
    // DnApp holds instead of forcing it empty.
    if (db::Field *f = q.FindField(QStringLiteral("app_fnt")))
        r.app_fnt = f->AsString();
    r.app_row = integer(q, "app_row");
    r.app_ver = text(q, "app_ver");
    return r;
}

DnStart ReadStart(db::Query &q)
{
    DnStart r;
    r.sta_gid = integer(q, "sta_gid");
    r.sta_tit = text(q, "sta_tit");
    r.sta_ord = integer(q, "sta_ord");
    r.sta_rol = text(q, "sta_rol");
    r.sta_uni = integer(q, "sta_uni");
    r.sta_ins = text(q, "sta_ins");
    return r;
}

DnDesign ReadDesign(db::Query &q)
{
    DnDesign r;
    r.des_gid = integer(q, "des_gid");
    r.des_sta_gid = integer(q, "des_sta_gid");
    r.des_vie_gid = integer(q, "des_vie_gid");
    r.des_ord = integer(q, "des_ord");
    r.des_tit = text(q, "des_tit");
    r.des_ico = bytes(q, "des_ico");
    r.des_key = text(q, "des_key");
    // As with app_fnt, a missing des_lim keeps a fresh DnDesign's value rather than 0.
    if (db::Field *f = q.FindField(QStringLiteral("des_lim")))
        r.des_lim = int(f->AsInteger());
    return r;
}

// Every column goes through text() or integer(), so one function serves queries with any subset of
// the vie_ columns.
DnView ReadView(db::Query &q)
{
    DnView r;
    r.vie_gid = integer(q, "vie_gid");
    r.vie_tit = text(q, "vie_tit");
    r.vie_sql = text(q, "vie_sql");
    r.vie_sqd = text(q, "vie_sqd");
    r.vie_par = text(q, "vie_par");
    r.vie_ins = text(q, "vie_ins");
    r.vie_upd = text(q, "vie_upd");
    r.vie_del = text(q, "vie_del");
    r.vie_sel = text(q, "vie_sel");
    r.vie_typ = text(q, "vie_typ");
    r.vie_lev = integer(q, "vie_lev");
    r.vie_ord = integer(q, "vie_ord");
    r.vie_pag = text(q, "vie_pag");
    r.vie_cnd = text(q, "vie_cnd");
    r.vie_wng_gid = integer(q, "vie_wng_gid");
    r.vie_doc = text(q, "vie_doc");
    r.vie_wdt = integer(q, "vie_wdt");
    r.vie_hgt = integer(q, "vie_hgt");
    return r;
}

DnColumn ReadColumn(db::Query &q)
{
    // As with views, columns the query leaves out read as empty text or 0.
    DnColumn r;
    r.col_gid = integer(q, "col_gid");
    r.col_vie_gid = integer(q, "col_vie_gid");
    r.col_typ = integer(q, "col_typ");
    r.col_ord = integer(q, "col_ord");
    r.col_tit = text(q, "col_tit");
    r.col_tab = text(q, "col_tab");
    r.col_col = text(q, "col_col");
    r.col_sel = text(q, "col_sel");
    r.col_ins = text(q, "col_ins");
    r.col_upd = text(q, "col_upd");
    r.col_del = text(q, "col_del");
    r.col_wdt = integer(q, "col_wdt");
    r.col_lft = integer(q, "col_lft");
    r.col_top = integer(q, "col_top");
    r.col_hgt = integer(q, "col_hgt");
    r.col_lab = integer(q, "col_lab");
    r.col_cmp = text(q, "col_cmp");
    r.col_msk = text(q, "col_msk");
    r.col_par = text(q, "col_par");
    r.col_key = integer(q, "col_key");
    r.col_val = text(q, "col_val");
    r.col_req = integer(q, "col_req");
    r.col_cop = integer(q, "col_cop");
    r.col_chg = text(q, "col_chg");
    r.col_mnu = integer(q, "col_mnu");
    r.col_var = text(q, "col_var");
    r.col_lck = integer(q, "col_lck");
    r.col_reg = integer(q, "col_reg");
    return r;
}

DnObject ReadObject(db::Query &q)
{
    DnObject r;
    r.obj_vie_gid = integer(q, "obj_vie_gid");
    r.obj_des_gid = integer(q, "obj_des_gid");
    r.obj_pag = integer(q, "obj_pag");
    r.obj_cmp = text(q, "obj_cmp");
    r.obj_nam = text(q, "obj_nam");
    r.obj_lft = integer(q, "obj_lft");
    r.obj_top = integer(q, "obj_top");
    r.obj_wdt = integer(q, "obj_wdt");
    r.obj_hgt = integer(q, "obj_hgt");
    r.obj_val = text(q, "obj_val");
    r.obj_clr = integer(q, "obj_clr");
    return r;
}

DnGrid ReadGrid(db::Query &q)
{
    DnGrid r;
    r.gri_gid = integer(q, "gri_gid");
    r.gri_vie_gid = integer(q, "gri_vie_gid");
    r.gri_pag = integer(q, "gri_pag");
    r.gri_top = integer(q, "gri_top");
    r.gri_lft = integer(q, "gri_lft");
    r.gri_hgt = integer(q, "gri_hgt");
    r.gri_wdt = integer(q, "gri_wdt");
    r.gri_par = text(q, "gri_par");
    return r;
}

DnExtern ReadExtern(db::Query &q)
{
    DnExtern r;
    r.exe_gid = integer(q, "exe_gid");
    r.exe_vie = integer(q, "exe_vie");
    r.exe_typ = integer(q, "exe_typ");
    r.exe_grp = integer(q, "exe_grp");
    r.exe_ord = integer(q, "exe_ord");
    r.exe_tit = text(q, "exe_tit");
    r.exe_rol = text(q, "exe_rol");
    r.exe_par = text(q, "exe_par");
    // The fallback -1, rather than 0, keeps a missing exe_sav apart from a stored 0.
    r.exe_sav = integer(q, "exe_sav", -1);
    r.exe_wng_gid = integer(q, "exe_wng_gid");
    r.exe_mnu = integer(q, "exe_mnu");
    return r;
}

DnWarning ReadWarning(db::Query &q)
{
    // The brace list must follow the member order of DnWarning, as in the short readers below.
    return {integer(q, "wng_gid"), text(q, "wng_txt")};
}

DnParam ReadParam(db::Query &q)
{
    // Two texts side by side: swapping the par_cis and par_txt members of DnParam would swap the
    // values without a compile error.
    return {text(q, "par_cis"), text(q, "par_txt"), integer(q, "par_val")};
}

DnHistory ReadHistory(db::Query &q)
{
    return {text(q, "his_par"), text(q, "his_val")};
}

DnFilter ReadFilter(db::Query &q)
{
    DnFilter r;
    // Filters and reports follow the same pattern, so missing columns read as empty or 0.
    r.fil_gid = integer(q, "fil_gid");
    r.fil_vie_gid = integer(q, "fil_vie_gid");
    r.fil_usr_uid = integer(q, "fil_usr_uid");
    r.fil_nam = text(q, "fil_nam");
    r.fil_typ = text(q, "fil_typ");
    r.fil_fil = text(q, "fil_fil");
    r.fil_sor = text(q, "fil_sor");
    r.fil_sta = text(q, "fil_sta");
    return r;
}

DnReport ReadReport(db::Query &q)
{
    DnReport r;
    r.rep_gid = integer(q, "rep_gid");
    r.rep_tit = text(q, "rep_tit");
    r.rep_typ = text(q, "rep_typ");
    r.rep_vie_tit = text(q, "rep_vie_tit");
    r.rep_rol = text(q, "rep_rol");
    r.rep_par = text(q, "rep_par");
    r.rep_ses = text(q, "rep_ses");
    r.rep_sql = text(q, "rep_sql");
    return r;
}

DnPhrase ReadPhrase(db::Query &q)
{
    return {integer(q, "phr_gid"), integer(q, "phr_usr_gid"), text(q, "phr_key"), bytes(q, "phr_txt")};
}

DnIni ReadIni(db::Query &q)
{
    // Three texts follow the id; their order must match DnIni's members.
    return {integer(q, "ini_usr_gid"), text(q, "ini_sec"), text(q, "ini_ite"), text(q, "ini_val")};
}

DnRss ReadRss(db::Query &q)
{
    return {text(q, "rss_nam"), text(q, "rss_url"), integer(q, "rss_usr_gid")};
}

DnLog ReadLog(db::Query &q)
{
    // Five texts in a row: reordering DnLog's members would put values into the wrong fields with
    // no compile error.
    return {text(q, "log_guid"), text(q, "log_sta"), text(q, "log_pcn"), text(q, "log_dbu"), text(q, "log_app")};
}

DnLanguage ReadLanguage(db::Query &q)
{
    return {text(q, "lan_tit"), text(q, "lan_cod")};
}

} // namespace meta
