// The statements of the accounting-unit and partner registers and of the tax-number
// conversion: their text and their bound values. What they do to the database is tried by the
// window tests beside this file.
#include "ledger/registers/uPartners.h"
#include "ledger/registers/uUnits.h"

#include <gtest/gtest.h>

namespace {

// A unit row of the grid with every column named after itself, and the given gid.
QStringList unitRow(const QString &gid)
{
    // Each cell holds "u" plus its column index, so each bound parameter shows which grid column
    // it came from.
    QStringList row;
    for (int c = 0; c < units::ColumnCount; ++c)
        row << QStringLiteral("u%1").arg(c);
    // The gid cell alone is replaced, so key handling can be tested apart from the other values.
    row[units::Gid] = gid;
    return row;
}

// The partner counterpart of unitRow, with "p" plus the column index in each cell.
QStringList partnerRow(const QString &gid)
{
    QStringList row;
    for (int c = 0; c < partners::ColumnCount; ++c)
        row << QStringLiteral("p%1").arg(c);
    row[partners::Gid] = gid;
    return row;
}

} // namespace

// Each select lists its columns in grid order, so the column constants index the result directly.
// For example, partners put par_fir at 2 and par_gid at 7.
TEST(RegisterSql, ListsReadEveryGridColumnInGridOrder)
{
    EXPECT_EQ(units::UnitsSelectSql(),
              QStringLiteral("select uni_ic, uni_jme, uni_pri, uni_gid, uni_dic, uni_tit, uni_mob, uni_tel, uni_adr, uni_obe, "
                             "uni_psc, uni_poz, uni_ema, uni_dph, uni_reg from t_unity order by uni_pri"));
    EXPECT_EQ(partners::PartnersSelectSql(),
              QStringLiteral("select par_ic, par_typ, par_fir, par_dic, par_sid, par_tel, par_ema, par_gid, par_uli, par_obe, "
                             "par_psc, par_dph, par_reg from t_partneri order by par_typ, par_fir"));
}

TEST(RegisterSql, NewRowsAreInsertedWithEveryValueBound)
{
    // The grid's gid "-42" is bound as key 42.
    const BoundStatement unit = units::UnitInsert(unitRow(QStringLiteral("-42")));
    EXPECT_EQ(unit.sql, QStringLiteral("insert into t_unity (uni_gid, uni_jme, uni_pri, uni_tit, uni_ic, uni_dic, uni_adr, "
                                       "uni_obe, uni_psc, uni_ema, uni_tel, uni_reg, uni_mob, uni_sta, uni_dph, uni_poz) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values follow the insert's column order, not the grid's: uni_tit takes u5, uni_poz takes
    // u11. uni_sta gets the constant "1".
    EXPECT_EQ(unit.params, (QVariantList{BoundKey(42), "u1", "u2", "u5", "u0", "u4", "u8", "u9", "u10", "u12", "u7", "u14", "u6", "1",
                                         "u13", "u11"}));

    // The gid is empty, and the insert lists no par_gid column at all.
    QStringList apostrophe = partnerRow(QString());
    apostrophe[partners::Firma] = QStringLiteral("O'Neil s.r.o.");
    const BoundStatement partner = partners::PartnerInsert(apostrophe);
    EXPECT_EQ(partner.sql, QStringLiteral("insert into t_partneri (par_ic, par_dic, par_fir, par_sid, par_tel, par_ema, par_obe, "
                                          "par_uli, par_psc, par_reg, par_dph, par_typ) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The apostrophe is bound as it stands, with no doubling. Each column still maps to a grid
    // cell, for example par_typ to p1.
    EXPECT_EQ(partner.params, (QVariantList{"p0", "p3", "O'Neil s.r.o.", "p4", "p5", "p6", "p9", "p8", "p10", "p12", "p11", "p1"}));
}

TEST(RegisterSql, ChangedRowsUpdateOnlyTheirChangedColumns)
{
    // Each case edits a copy of the loaded row and states the update it expects, or an empty text
    // and no parameters when nothing differs.
    struct Case {
        const char *name;
        std::function<void(QStringList &)> change;
        QString sql;
        QVariantList params;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](QStringList &) {}, QString(), {}},
        {"surname", [](QStringList &r) { r[units::Prijmeni] = QStringLiteral("D'Artagnan"); },
         QStringLiteral("update t_unity set uni_pri = ? where uni_gid = ?"), {"D'Artagnan", BoundKey(7)}},
        {"note and VAT, emptied e-mail",
         [](QStringList &r) {
             r[units::Poznamka] = QStringLiteral("nová");
             r[units::DPH] = QStringLiteral("0");
             r[units::Email].clear();
         },
         QStringLiteral("update t_unity set uni_poz = ?, uni_ema = ?, uni_dph = ? where uni_gid = ?"),
         {"nová", QString(""), "0", BoundKey(7)}},
    };
    const QStringList loaded = unitRow(QStringLiteral("7"));
    for (const Case &c : cases) {
        QStringList row = loaded;
        c.change(row);
        // The update compares the edited row with the row as loaded and never reads the database.
        const BoundStatement s = units::UnitUpdate(row, loaded);
        EXPECT_EQ(s.sql, c.sql) << c.name;
        EXPECT_EQ(s.params, c.params) << c.name;
    }

    QStringList partner = partnerRow(QStringLiteral("5"));
    const QStringList before = partner;
    partner[partners::Typ] = partners::Both;
    partner[partners::Telefon] = QStringLiteral("777 111 222");
    const BoundStatement p = partners::PartnerUpdate(partner, before);
    EXPECT_EQ(p.sql, QStringLiteral("update t_partneri set par_typ = ?, par_tel = ? where par_gid = ?"));
    // partners::Both is stored as "OBO". Only kind and phone are set, with the key last.
    EXPECT_EQ(p.params, (QVariantList{"OBO", "777 111 222", BoundKey(5)}));
}

TEST(RegisterSql, UnitRemovalNewDeskAndSeries)
{
    // Removing unit 3 gives four statements, each bound to 3. The unit's own row comes first, then
    // its invoices, documents and series definitions.
    const QList<BoundStatement> deletes = units::UnitDeletes(3);
    QStringList texts;
    for (const BoundStatement &s : deletes) {
        texts << s.sql;
        EXPECT_EQ(s.params, QVariantList{BoundKey(3)});
    }
    EXPECT_EQ(texts, (QStringList{"delete from t_unity where uni_gid = ?", "delete from t_faktury where fak_uni_gid = ?",
                                  "delete from t_doklady where dok_uni_gid = ?", "delete from t_def where def_uni_gid = ?"}));

    const BoundStatement desk = units::CashDeskInsert(20, 3, QStringLiteral("Hlavní pokladna"), QStringLiteral("Kč"));
    EXPECT_EQ(desk.sql, QStringLiteral("insert into t_ucty (uct_gid, uct_tit, uct_cis, uct_uni_gid, uct_men) values (?, ?, ?, ?, ?)"));
    // The currency "Kč" is bound twice, as uct_cis and as uct_men. The unit key 3 goes in fourth
    // place.
    EXPECT_EQ(desk.params, (QVariantList{BoundKey(20), "Hlavní pokladna", "Kč", BoundKey(3), "Kč"}));

    // Bank and invoice types (11 to 15) take no cash desk; the counter "0000" gives four digits.
    for (int type : {1, 2, 3, 5, 10, 16}) {
        const BoundStatement s = units::SeriesInsert(type, 3, 20);
        EXPECT_EQ(s.sql, QStringLiteral("insert into t_def (def_sta, def_typ_gid, def_uni_gid, def_rad, def_uct_gid) "
                                        "values ('1', ?, ?, ?, ?)"))
            << type;
        EXPECT_EQ(s.params, (QVariantList{BoundKey(type), BoundKey(3), "0000", BoundKey(20)})) << type;
    }
    for (int type = 11; type <= 15; ++type) {
        const BoundStatement s = units::SeriesInsert(type, 3, 20);
        EXPECT_EQ(s.sql, QStringLiteral("insert into t_def (def_sta, def_typ_gid, def_uni_gid, def_rad) values ('1', ?, ?, ?)"))
            << type;
        // For types 11 to 15, def_uct_gid is absent from the insert, so the desk gid 20 is not
        // bound.
        EXPECT_EQ(s.params, (QVariantList{BoundKey(type), BoundKey(3), "0000"})) << type;
    }
}

TEST(RegisterSql, RowKeysNamesAndBlankRows)
{
    struct GidCase {
        const char *text;
        int gid;
    };
    // GidOf trims spaces (" 4 " gives 4) and gives 0 for an empty or non-numeric cell. Signs are
    // kept, so "-12" gives -12.
    for (const GidCase &c : {GidCase{"12", 12}, GidCase{"-12", -12}, GidCase{"", 0}, GidCase{" 4 ", 4}, GidCase{"x", 0}})
        EXPECT_EQ(units::GidOf(unitRow(QString::fromLatin1(c.text))), c.gid) << c.text;
    // The display name is cell 1, a space, cell 2, "/", then cell 0.
    EXPECT_EQ(units::UnitDisplayName(unitRow(QStringLiteral("1"))), QStringLiteral("u1 u2/u0"));

    // A row of ColumnCount empty strings.
    QStringList blank(partners::ColumnCount);
    blank[partners::Typ] = partners::Supplier;
    blank[partners::DPH] = QStringLiteral("A");
    EXPECT_TRUE(partners::IsBlank(blank)) << "a kind and a VAT box alone are no partner";
    blank[partners::PSC] = QStringLiteral("58601");
    // Any other filled field, here the post code, makes the row a partner.
    EXPECT_FALSE(partners::IsBlank(blank));

    EXPECT_EQ(partners::KindText(QStringLiteral("ODB")), QStringLiteral("Odběratel"));
    EXPECT_EQ(partners::KindText(QStringLiteral("DOD")), QStringLiteral("Dodavatel"));
    EXPECT_EQ(partners::KindText(QStringLiteral("OBO")), QStringLiteral("Obojí"));
    // An unknown code has no name and gives an empty string.
    EXPECT_EQ(partners::KindText(QStringLiteral("XYZ")), QString());
}

TEST(RegisterSql, TaxNumberConversionBindsTheCountryCode)
{
    const BoundStatement update = partners::TaxNumberConversion(QStringLiteral("C'Z"));
    // The country code is bound, so its apostrophe needs no escaping. substr(par_dic, 5, 14) keeps
    // up to 14 characters after the first four, and the cast gives the bound code a string type
    // for the concatenation.
    EXPECT_EQ(update.sql, QStringLiteral("update t_partneri set par_dic = cast(? as varchar(20)) || substr(par_dic, 5, 14) "
                                         "where par_dic like '___-%'"));
    EXPECT_EQ(update.params, QVariantList{"C'Z"});
    // Both report selects bind the code with "%" appended. The not-converted one wraps the same
    // test in not().
    EXPECT_EQ(partners::ConvertedSelect(QStringLiteral("CZ")),
              (BoundStatement{QStringLiteral("select par_dic, par_fir from t_partneri where (par_dic like ?)"), {"CZ%"}}));
    EXPECT_EQ(partners::NotConvertedSelect(QStringLiteral("CZ")),
              (BoundStatement{QStringLiteral("select par_dic, par_fir from t_partneri where not(par_dic like ?)"), {"CZ%"}}));
}
