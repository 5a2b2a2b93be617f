// The statements of the main window and its password dialogs, as texts.
#include "ledger/core/uContext.h"
#include "ledger/shell/uAdminPassword.h"
#include "ledger/shell/uLists.h"

#include <gtest/gtest.h>

// Statement texts are compared whole, double spaces included. The unit id 3 goes straight into the
// where clause, and the list runs newest first by nep_gid. The update history sorts by column 2
// and then column 1, both descending. A quote in the stored password is doubled.
TEST(ShellSql, NonCashListUpdateHistoryAndAdministratorPasswordRow)
{
    EXPECT_EQ(NonCashListSql(3),
              QStringLiteral("select nep_dat, par_fir, ntd_tit, nep_poz, nep_gid from t_nepdok  inner join t_unity on uni_gid = "
                             "nep_uni_gid  inner join t_partneri on par_gid = nep_par_gid  inner join t_neptypdok on ntd_gid = "
                             "nep_ntd_gid  where nep_uni_gid = 3 order by nep_gid desc"));
    EXPECT_EQ(UpdateHistorySql(), QStringLiteral("select upd_dat, upd_cis, upd_pop from s_updates order by 2 desc,1 desc"));
    EXPECT_EQ(AdminPasswordSelectSql(), QStringLiteral("select inf_usr from s_info where inf_txt='USR'"));
    EXPECT_EQ(AdminPasswordUpdateSql(QStringLiteral("PBKDF2-SHA256$1$ab$cd")),
              QStringLiteral("update s_info set inf_usr = 'PBKDF2-SHA256$1$ab$cd' where inf_txt = 'USR'"));
    EXPECT_EQ(AdminPasswordUpdateSql(QStringLiteral("a'b")), QStringLiteral("update s_info set inf_usr = 'a''b' where inf_txt = 'USR'"));
}

// Each row gives the tab index, the number of headers, the index of the first hidden column, the
// width key prefix and a piece of text the statement must contain. Tabs 3 and 4 share the invoice
// kinds of tabs 1 and 2.
TEST(ShellSql, EveryModuleTabHasOneListDescription)
{
    // Headers and the hidden key column of each list; the statement follows the tab's kind.
    const struct {
        int tab;
        int columns;
        int hiddenFrom;
        const char *prefix;
        const char *kind;
    } lists[] = {{0, 18, 9, "Bill", "from t_doklady"},      {1, 18, 8, "Invoice", "typ_typ = '1'"},
                 {2, 18, 8, "Invoice", "typ_typ = '2'"},    {3, 9, 8, "Books", "typ_typ = '1'"},
                 {4, 9, 8, "Books", "typ_typ = '2'"},       {5, 5, 4, "NepPV", "from t_nepdok"}};
    // The list statements read the current unit, year and month, so all three are set before any
    // description is built.
    CurrentUnitId = 3;
    CurrentYear = QStringLiteral("2024");
    CurrentMonth = 3;
    for (const auto &l : lists) {
        const ListDescription d = ListOfModuleTab(l.tab);
        EXPECT_EQ(d.headers.size(), l.columns) << l.tab;
        EXPECT_EQ(d.hiddenFrom, l.hiddenFrom) << l.tab;
        EXPECT_EQ(d.widthPrefix, QString::fromLatin1(l.prefix)) << l.tab;
        EXPECT_TRUE(d.sql.contains(QString::fromLatin1(l.kind))) << l.tab << ": " << d.sql.toStdString();
        EXPECT_EQ(d.colorTab, l.tab) << l.tab;
        EXPECT_TRUE(bool(d.rowReader)) << l.tab;
    }
}
