/*
 * Describes the code lists the ledger offers. For each known menu item name it builds a
 * CodeListSpec with the caption, the table name in Hint, the select, filter and order pieces and
 * the column prefix; lists with a column edited through another table also get a look-up spec and
 * a column spec. Lists of unit-owned rows append the unit id as a number to their where clause or
 * look-up select, and the other lists show every row. An unknown item name gives no spec.
 */
#include "uCodeList.h"

#include "common/uGlot.h"

namespace {

// Translates a UTF-8 literal, so captions with non-ASCII letters keep them.
QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// Writes the id in decimal: with unit 7 the type list's filter reads " where def_uni_gid = 7".
QString unit(int unitId)
{
    return QString::number(unitId);
}

} // namespace

CodeListSpec DocumentGroupsCodeList()
{
    CodeListSpec l;
    l.Caption = QStringLiteral(".:") + T("Skupiny dokladů") + QStringLiteral(":.");
    l.SelectSql = QStringLiteral("select uck_gid, uck_kod as \"Kód skupiny\", uck_naz as \"Název\", uck_typ as \"Příjem/Výdej\", "
                                 "uck_zdp as \"Zahrnout do DP\", uck_sta as \"Aktivní\" from t_uckody ");
    l.OrderBySql = QStringLiteral(" order by uck_naz");
    l.ColumnPrefix = QStringLiteral("UCK_");
    l.Hint = QStringLiteral("T_UCKODY");
    return l;
}

std::optional<CodeListSpec> MenuCodeList(const QString &itemName, int unitId)
{
    CodeListSpec l;
    if (itemName == QLatin1String("mnuTypy")) {
        l.Caption = QStringLiteral(".: ") + T("Typy dokladů") + QStringLiteral(" :.");
        l.Hint = QStringLiteral("T_DEF");
        l.SelectSql = QStringLiteral("select def_gid, typ_naz as \"Typ dokladu\", def_pfx as \"Prefix\", def_rad as \"Řada\", "
                                     "uct_tit as \"Účet/Pokladna\", def_typ_gid as \"DEF_TYP_GID\", def_uct_gid as \"DEF_UCT_GID\" "
                                     "from t_def inner join t_typ on typ_gid = def_typ_gid left join t_ucty on uct_gid = def_uct_gid ");
        l.WhereSql = QStringLiteral(" where def_uni_gid = ") + unit(unitId);
        // " order by 2" sorts by the second selected column, the type name here.
        l.OrderBySql = QStringLiteral(" order by 2");
        // The select carries the key columns def_typ_gid and def_uct_gid under their own
        // upper-case names. The look-up spec holds two number:select pairs split by ";", and the
        // unit id ends the second pair, so only the unit's accounts are offered.
        l.LookupSpec = QStringLiteral("1:select typ_gid, typ_naz as \"Typ\" from t_typ;4:select uct_gid, uct_tit as "
                                      "\"Účet/Pokladna\" from t_ucty where uct_uni_gid = ")
            + unit(unitId);
        l.ColumnSpec = QStringLiteral("1:300;2:70;3:70;4:300;5:-1;6:-4");
        l.ColumnPrefix = QStringLiteral("DEF_");
    } else if (itemName == QLatin1String("mnuUctKody")) {
        // Document groups reuse the spec that DocumentGroupsCodeList builds, ignoring the unit id.
        l = DocumentGroupsCodeList();
    } else if (itemName == QLatin1String("mnuPSC")) {
        l.Caption = QStringLiteral(".: ") + T("Obce, pošty, PSČ") + QStringLiteral(":.");
        l.Hint = QStringLiteral("T_PSC");
        l.SelectSql = QStringLiteral("select psc_gid,psc_psc as \"PSČ\", psc_obc as \"Obec\", psc_pos as \"Pošta\", "
                                     "psc_kod as \"Kód okresu\", psc_okr as \"Okres\" from t_psc ");
        l.OrderBySql = QStringLiteral(" order by psc_obc");
        l.ColumnPrefix = QStringLiteral("PSC_");
    } else if (itemName == QLatin1String("mnuDICFU")) {
        // Read only: the table has no key, so its first column stays in sight.
        l.Caption = QStringLiteral(".:") + T("DIČ / FÚ") + QStringLiteral(":.");
        l.SelectSql = QStringLiteral("select dic_kod as \"Kód DIČ\", dic_pop as \"FÚ\"  from t_dic ");
        l.OrderBySql = QStringLiteral(" order by dic_kod");
        l.Buttons = false;
    } else if (itemName == QLatin1String("mnuBanky")) {
        l.Caption = QStringLiteral(".: ") + T("Banky a jiné peněžní ústavy") + QStringLiteral(" :.");
        l.Hint = QStringLiteral("T_BANKY");
        l.SelectSql = QStringLiteral("select ban_gid, ban_kod as \"Kód\", ban_zkr as \"Zkratka\", ban_tit as \"Název\" from t_banky ");
        l.OrderBySql = QStringLiteral(" order by ban_tit");
        l.ColumnPrefix = QStringLiteral("BAN_");
    } else if (itemName == QLatin1String("mnuUcty")) {
        l.Caption = QStringLiteral(".: ") + T("Vlastní účty") + QStringLiteral(" :.");
        l.Hint = QStringLiteral("T_UCTY");
        l.SelectSql = QStringLiteral("select uct_gid, uct_cis as \"Číslo\", uct_tit as \"Název účtu\", ban_tit as \"Banka\", "
                                     "uct_men as \"Měna\", uct_ban_gid as \"UCT_BAN_GID\" from t_ucty left join t_banky on "
                                     "ban_gid = uct_ban_gid ");
        // Bank accounts and cash desks both live in t_ucty: this list keeps the unit's rows that
        // have a bank, and Pokladny1 below keeps the unit's rows without one.
        l.WhereSql = QStringLiteral(" where not(uct_ban_gid is null) and uct_uni_gid = ") + unit(unitId);
        l.OrderBySql = QStringLiteral(" order by 2");
        // The bank look-up has no unit filter, so every bank is offered.
        l.LookupSpec = QStringLiteral("3:select ban_gid, ban_tit as \"Název\", ban_kod as \"Kód\" from t_banky");
        l.ColumnSpec = QStringLiteral("1:150;2:250;3:200;4:50;5:-3");
        l.ColumnPrefix = QStringLiteral("UCT_");
    } else if (itemName == QLatin1String("mnuKS")) {
        l.Caption = QStringLiteral(".: ") + T("Konstantní symboly (platba mezi tuzemci)") + QStringLiteral(" :.");
        l.Hint = QStringLiteral("T_KS");
        l.SelectSql = QStringLiteral("select ks_gid,ks_kod as \"KS\", ks_txt as \"Popis\" from t_ks ");
        l.OrderBySql = QStringLiteral(" order by ks_kod");
        l.ColumnPrefix = QStringLiteral("KS_");
    } else if (itemName == QLatin1String("Pokladny1")) {
        l.Caption = QStringLiteral(".: ") + T("Pokladny") + QStringLiteral(" :.");
        l.Hint = QStringLiteral("T_UCTY");
        l.SelectSql = QStringLiteral("select uct_gid, uct_cis as \"Měna\", uct_tit as \"Název pokladny\"  from t_ucty ");
        l.WhereSql = QStringLiteral(" where uct_ban_gid is null and uct_uni_gid = ") + unit(unitId);
        // " order by 3" sorts by the third selected column, the desk's name.
        l.OrderBySql = QStringLiteral(" order by 3");
        l.ColumnPrefix = QStringLiteral("UCT_");
    } else {
        return std::nullopt;
    }
    return l;
}
