// The amount in words of receipts and the IBAN check.
#include "common/uRoutines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AmountInWords, SmallNumberWord)
{
    struct Case {
        int order, count;
        QString out;
    };
    const std::vector<Case> cases = {
        {1, 1, "jedna"},        {1, 2, "dvě"},            {1, 4, "čtyři"},         {1, 5, "pět"},
        {1, 19, "devatenáct"},  {100, 1, "jednosto"},     {100, 2, "dvěstě"},      {100, 3, "třista"},
        {100, 5, "pětset"},     {100, 9, "devětset"},     {1000, 1, "jedentisíc"}, {1000, 2, "dvatisíce"},
        {1000, 4, "čtyřitisíce"}, {1000, 5, "pěttisíc"},  {1000, 15, "patnácttisíc"},
        {1, 0, ""},             {1, 20, ""},              {10, 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SmallNumberWord(c.order, c.count), c.out) << c.order << " x " << c.count;
}

TEST(AmountInWords, NumberInWords)
{
    struct Case {
        int n;
        QString out;
    };
    const std::vector<Case> cases = {
        {1, "Jedna"},
        {21, "Dvacetjedna"},
        {100, "Jednosto"},
        {115, "Jednostopatnáct"},
        {1000, "Jedentisíc"},
        {2000, "Dvatisíce"},
        {11000, "Jedenácttisíc"},
        {15000, "Patnácttisíc"},
        {12345, "Dvanácttisíctřistačtyřicetpět"},
        {20000, "Dvacettisíc"},
        {21000, "Dvacetjedentisíc"},
        {100000, "Stotisíc"},
        {250000, "Dvěstěpadesáttisíc"},
        {999999, "Devětsetdevadesátdevěttisícdevětsetdevadesátdevět"},
        {4, "Čtyři"},
        {300, "Třista"},
        {101001, "Stojedentisícjedna"},
        {0, ""},
        {-5, ""},
        {1000000, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberInWords(c.n), c.out) << c.n;
}

TEST(AmountInWords, CrownsAndHellers)
{
    struct Case {
        double amount;
        QString out;
    };
    const std::vector<Case> cases = {
        {1.00, "Jednakorun"},
        {2.00, "Dvěkorun"},
        {5.00, "Pětkorun"},
        {2.50, "Dvěkorunypadesáthaléřů"},
        {1.01, "Jednakorunajedenhaléř"},
        {5.21, "Pětkorundvacetjedenhaléř"},
        {11.15, "Jedenáctkorunpatnácthaléřů"},
        {22.04, "Dvacetdvěkorunyčtyřihaléře"},
        {0.50, "Korunpadesáthaléřů"},
        {0, "Korun"},
        {101.10, "Jednostojednakorunadesethaléřů"},
        {3.03, "Třikorunytřihaléře"},
        {1234.56, "Jedentisícdvěstětřicetčtyřikorunypadesátšesthaléřů"},
        {1000000.50, "Korunpadesáthaléřů"}, // beyond the words: the crown word and the hellers only
        {999999.99, "Devětsetdevadesátdevěttisícdevětsetdevadesátdevětkorundevadesátdevěthaléřů"},
        // hellers that round to 100 make one more crown
        {1.999, "Dvěkorun"},
        {0.996, "Jednakorun"},
        {4.9999, "Pětkorun"},
        // a negative amount: the words of its absolute value after "mínus"
        {-2.50, "Mínusdvěkorunypadesáthaléřů"},
        {-1.00, "Mínusjednakorun"},
        {-0.50, "Mínuskorunpadesáthaléřů"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountInWords(c.amount), c.out) << c.amount;
}

TEST(IsValidIban, ChecksTheCheckDigits)
{
    struct Case {
        QString account;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"CZ6508000000192000145399", true},
        {"GB82WEST12345698765432", true},
        {"SK3112000000198742637541", true},
        {"CZ65 0800 0000 1920 0014 5399", false}, // blanks
        {"cz6508000000192000145399", false},      // lower case
        {"CZ6508000000192000145398", false},      // one digit changed
        {"CZ6608000000192000145399", false},
        {"CZ65-0800000019200014539", false},
        {"", false},
        {"CZ", false},
        // Texts whose digits happen to leave the remainder 1 are no account numbers ("1", "98",
        // "CZ5708" and every case below marked false pass the check digits).
        {"1", false},
        {"98", false},
        // The country's length: Norway's are the shortest (15), Belgium's 16.
        {"NO9386011117947", true},
        {"BE68539007547034", true},
        {"CZ340800000019200014539", false},   // the remainder is 1, but one short of the Czech 24
        {"CZ36080000001920001453990", false}, // and one too many
        // Two letters must open it; a country not in the list is checked by the range 15 to 34.
        {"1Z0208000000192000145399", false},
        {"XY7308000000192000145399", true},
        {"XY210800", false},
        {"CZ5708", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidIban(c.account), c.valid) << c.account.toStdString();
}

} // namespace
