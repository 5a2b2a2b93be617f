// The text rules of view actions: the F-key map, the split of exe_par, the parameters of the
// groups, the literal a row value becomes and the file names of a document.
#include "frontend/views/uViewActions.h"

#include <gtest/gtest.h>

using namespace viewact;

namespace {

// Field lookup passed to ArgumentList: FAK_GID in any letter case gives 8, Poznámka gives text,
// and any other name is no field.
std::optional<QString> fieldsOf(const QString &name)
{
    if (name.compare("FAK_GID", Qt::CaseInsensitive) == 0)
        return QString("8");
    if (name == "Poznámka")
        return QString("text");
    return std::nullopt;
}

} // namespace

TEST(ViewActionsRules, FKeyMapAndCaptions)
{
    // Each entry is "key;action gid". Key 3 appears twice, and the later entry, 13, is returned.
    const QStringList keys{"2;11", "3;12", "3;13", "11;14", "1;15"};
    EXPECT_EQ(ActionGidOfKey(keys, 2), 11);
    EXPECT_EQ(ActionGidOfKey(keys, 3), 13) << "the action listed last wins";
    EXPECT_EQ(ActionGidOfKey(keys, 4), 0);
    // Only F2 to F10 can hold actions; F1 and F11 return 0.
    EXPECT_EQ(ActionGidOfKey(keys, 11), 0) << "no key beyond F10";
    EXPECT_EQ(ActionGidOfKey(keys, 1), 0) << "F1 is the notes key";
    EXPECT_EQ(ActionGidOfKey({"21;5"}, 2), 0) << "an entry of 21 is not one of 2";

    EXPECT_EQ(ItemCaption(7, "Smlouva"), "F7 Smlouva");
    EXPECT_EQ(KeyOfCaption("F7 Smlouva"), 7);
    EXPECT_EQ(KeyOfCaption("F10 X"), 10);
    EXPECT_EQ(KeyOfCaption("F12"), 12);
    EXPECT_EQ(KeyOfCaption("Fx Y"), 0);
    EXPECT_EQ(KeyOfCaption(""), 0);
    EXPECT_FALSE(IsActionKey(1));
    EXPECT_FALSE(IsActionKey(11));
    EXPECT_TRUE(IsActionKey(10));

    // One or two items take 100, three take 200, five take 300.
    EXPECT_EQ(GroupHeight(1), 100);
    EXPECT_EQ(GroupHeight(2), 100);
    EXPECT_EQ(GroupHeight(3), 200);
    EXPECT_EQ(GroupHeight(5), 300);
}

TEST(ViewActionsRules, ParametersAndArguments)
{
    // For group 1 the SUB_ prefix is dropped. The word ends at the first blank, and the rest is
    // the argument text.
    ActionParams p = SplitParams("SUB_SP_Y ID;Poznámka", 1);
    EXPECT_EQ(p.word, "SP_Y");
    EXPECT_EQ(p.argText, "ID;Poznámka");
    EXPECT_EQ(SplitParams("SUB_X;1;;a=b", 4).word, "SUB_X;1;;a=b") << "group 4 reads exe_par as stored";
    p = SplitParams("Partneři", 0);
    EXPECT_EQ(p.word, "Partneři");
    EXPECT_EQ(p.argText, "Partneři");
    // Without a blank the argument text is the whole parameter, and no argument list is built from
    // it.
    EXPECT_EQ(ArgumentList(p, fieldsOf, false), "") << "no blank: no argument list";

    // Each argument is looked up: a field gives its value, anything else stays as written. Every
    // item is followed by ";", so fak_gid;5;Poznámka gives "8;5;text;".
    EXPECT_EQ(ArgumentList(SplitParams("SP_X fak_gid;5;Poznámka", 1), fieldsOf, false), "8;5;text;");
    EXPECT_EQ(ArgumentList(SplitParams("F_GenerCol vie_gid", 2), fieldsOf, false), "vie_gid;");
    // With the last flag true the result here is the first name as written, with no lookup and no
    // trailing ";".
    EXPECT_EQ(ArgumentList(SplitParams("_frmKurzy fak_gid;x", 2), fieldsOf, true), "fak_gid");
    EXPECT_EQ(ArgumentList(SplitParams("_frmKurzy fak_gid;x", 2), fieldsOf, false), "8;x;");

    // Underscores are removed from the input name.
    EXPECT_EQ(ListProcedureInput("FAK_GID"), "FAKGID");
    // The text before the first ";" is the input, and all the rest is the output title.
    const DetailProcedureArgs d = SplitDetailProcedureArgs("ID;Poznámka;x");
    EXPECT_EQ(d.input, "ID");
    EXPECT_EQ(d.outputTitle, "Poznámka;x");
    EXPECT_EQ(SplitDetailProcedureArgs("ID").outputTitle, "");

    // The note and the question are joined with CR LF. With true the prefix is left out, but it is
    // used when the note is empty.
    EXPECT_EQ(ProcedureQuestion("Pozor.", "Přepočet", "Chcete spustit ", false), "Pozor.\r\nChcete spustit Přepočet?");
    EXPECT_EQ(ProcedureQuestion("Pozor.", "Přepočet", "Chcete spustit ", true), "Pozor.\r\nPřepočet?");
    EXPECT_EQ(ProcedureQuestion("", "Přepočet", "Chcete spustit ", true), "Chcete spustit Přepočet?");

    // Only name=value pairs are kept, so "bad" and the empty part after the last ";" are dropped.
    const auto pairs = ParseFormResult("Obec=Praha;PSČ=110 00;bad;");
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[1], (QPair<QString, QString>{"PSČ", "110 00"}));

    // The title runs up to the "a = b" join. A join with an empty right side gives no view column
    // but keeps the title.
    const DependentView v = ParseDependentView(SplitParams("Úhrady faktury fak_gid = mdf_fak_gid", 3));
    EXPECT_EQ(v.title, "Úhrady faktury");
    EXPECT_EQ(v.listColumn, "fak_gid");
    EXPECT_EQ(v.viewColumn, "mdf_fak_gid");
    EXPECT_EQ(ParseDependentView(SplitParams("Banky x=", 3)).viewColumn, "");
    EXPECT_EQ(ParseDependentView(SplitParams("Banky x=", 3)).title, "Banky");

    // The fields are title, tab, flags and join. S and V set text and search, and a tab that is no
    // number becomes 0.
    const StartLink s = ParseStartLink("Partneři;1;SV;fak_par_gid=par_gid");
    EXPECT_EQ(s.startTitle, "Partneři");
    EXPECT_EQ(s.tab, 1);
    EXPECT_TRUE(s.text());
    EXPECT_TRUE(s.search());
    EXPECT_EQ(s.listColumn, "fak_par_gid");
    EXPECT_EQ(s.targetColumn, "par_gid");
    EXPECT_EQ(ParseStartLink("Partneři;x;;a=").targetColumn, "");
    EXPECT_EQ(ParseStartLink("Partneři;x;;a=").tab, 0);
}

// A number is trimmed and its comma becomes a dot. Text is quoted with every apostrophe doubled.
// Anything that is no number for a number field, and text containing ";", gives no literal.
TEST(ViewActionsRules, RowValuesAreNumbersOrDoubledLiterals)
{
    struct Case {
        QString value;
        bool text;
        std::optional<QString> literal;
    };
    const Case cases[] = {
        {"8", false, "8"},
        {" -12,5 ", false, "-12.5"},
        {"O'Brien", true, "'O''Brien'"},
        {"x' or '1'='1", true, "'x'' or ''1''=''1'"},
        {"", true, "''"},
        {"O'Brien", false, std::nullopt},
        {"1 or 1=1", false, std::nullopt},
        {"'abc'", false, std::nullopt}, // a literal the row holds is no number
        {"", false, std::nullopt},
        {"a;b", true, std::nullopt}, // the view's parameter is split at ";"
    };
    for (const Case &c : cases)
        EXPECT_EQ(RowValueLiteral(c.value, c.text), c.literal) << c.value.toStdString() << " text " << c.text;
}

TEST(ViewActionsRules, DocumentNames)
{
    // The word before the blank chooses the kind, and the part after ";" is the field title. Words
    // other than WORD and EXCEL give None.
    const DocumentAction d = ParseDocumentAction("WORD Smlouva_uzivatel;Smlouva");
    EXPECT_EQ(d.kind, DocumentKind::Word);
    EXPECT_EQ(d.fieldTitle, "Smlouva");
    EXPECT_EQ(ParseDocumentAction("EXCEL Kniha").kind, DocumentKind::Excel);
    EXPECT_EQ(ParseDocumentAction("PDF Kniha").kind, DocumentKind::None);

    // Backslashes become slashes under the program folder, and .DOC is added.
    EXPECT_EQ(TemplatePath("/p", "Sablony\\Smlouva", DocumentKind::Word), "/p/Sablony/Smlouva.DOC");
    // Only the extension of the file name is replaced, so the dot in the folder name v1.0 stays.
    EXPECT_EQ(DescriptionPath("/p/Smlouva.DOC"), "/p/Smlouva.txt");
    EXPECT_EQ(DescriptionPath("/p/Kniha.XLS"), "/p/Kniha.txt") << "a spreadsheet's description as a document's";
    EXPECT_EQ(DescriptionPath("/p/v1.0/Smlouva.docx"), "/p/v1.0/Smlouva.txt");
    // The first NEWFILENAME= entry wins and its value is uppercased. The key is matched only in
    // uppercase.
    EXPECT_EQ(NewFileNamePattern({"X=1", "NEWFILENAME=sml_<Jméno>", "NEWFILENAME=b"}), "SML_<JMÉNO>");
    EXPECT_EQ(NewFileNamePattern({"newfilename=a"}), std::nullopt);

    EXPECT_EQ(DocumentPath("/p", "moje", DocumentKind::Word), "/p/moje.DOC");
    // An extension is added only when the name has none, and an absolute path keeps its own
    // folder.
    EXPECT_EQ(DocumentPath("/p", "moje.doc", DocumentKind::Word), "/p/moje.doc");
    // A name with a folder lies under the program directory, never under the root; a drive letter
    // is no root here.
    EXPECT_EQ(DocumentPath("/p", "dok\\moje", DocumentKind::Excel), "/p/dok/moje.XLS");
    EXPECT_EQ(DocumentPath("/p", "C:\\dok\\moje", DocumentKind::Excel), "/p/C:/dok/moje.XLS");
    EXPECT_EQ(DocumentPath("/p", "/jinde/moje", DocumentKind::Word), "/jinde/moje.DOC");
    // Only .doc and .xls get an x added, in the case of their extension; other names stay as they
    // are.
    EXPECT_EQ(OpenFormatPath("/p/moje.DOC"), "/p/moje.DOCX");
    EXPECT_EQ(OpenFormatPath("/p/moje.xls"), "/p/moje.xlsx");
    EXPECT_EQ(OpenFormatPath("/p/moje.docx"), "/p/moje.docx");
    EXPECT_EQ(OpenFormatPath("/p/moje.DOCument"), "/p/moje.DOCument");

    // Values lose their separators and forbidden characters; the same tag twice is filled once.
    const QList<QPair<QString, QString>> fields{{"Příjmení", "../../etc/Nov\\ák:*?"}, {"Jméno", "\"Jana\"\n"}, {"Tečky", ".."}};
    // Slashes, backslashes, colons, asterisks, question marks, quotes and line ends are removed
    // while dots stay: "../../etc/Nov\ák:*?" becomes "....etcNovák". Only the first of two equal
    // tags is filled.
    EXPECT_EQ(FillNamePattern("SML_<PŘÍJMENÍ>_<JMÉNO>_<PŘÍJMENÍ>", fields), "SML_....etcNovák_Jana_<PŘÍJMENÍ>");
    EXPECT_EQ(FillNamePattern("DOK\\<TEČKY>\\X", fields), "DOK\\\\X");
    EXPECT_EQ(FileNamePart(" a|b "), "ab");

    // A path passes only when it lies directly in the folder, without ".." or a subfolder, and its
    // name has more than dots before the extension.
    EXPECT_TRUE(StaysInFolder("/p/SML_Novák.DOC", "/p"));
    EXPECT_TRUE(StaysInFolder("/p/./SML.DOC", "/p/"));
    EXPECT_FALSE(StaysInFolder("/p/../SML.DOC", "/p"));
    EXPECT_FALSE(StaysInFolder("/p/sub/SML.DOC", "/p"));
    EXPECT_FALSE(StaysInFolder("/p/.DOC", "/p"));
    EXPECT_FALSE(StaysInFolder("/p/...DOC", "/p"));
    // The folder part of the pattern is placed under the program folder unless it is absolute.
    EXPECT_EQ(PatternFolder("/p", "SML_<X>"), "/p");
    EXPECT_EQ(PatternFolder("/p", "dok\\SML"), "/p/dok");
    EXPECT_EQ(PatternFolder("/p", "/jinde/SML"), "/jinde");
}
