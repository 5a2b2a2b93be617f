// Finding a template: the user folder before the standard one, letter case ignored, names that
// cannot lead out of the template folders.
#include "platform/report/TemplateFiles.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(TemplateFiles, UserFolderWinsAndLetterCaseIsIgnored)
{
    reporttest::ProgramDir program;
    const QString standard = program.path(QStringLiteral("Formuláře/Pokladní doklad.pts"));
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("Pokladní doklad")), standard);
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("POKLADNÍ DOKLAD")), standard);
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("pokladní doklad.PTS")), standard);
    EXPECT_EQ(findTemplate(Folder::Reports, QStringLiteral("Seznam dokladů.pts")),
              program.path(QStringLiteral("Sestavy/Seznam dokladů.pts")));
    EXPECT_TRUE(findTemplate(Folder::Reports, QStringLiteral("Pokladní doklad")).isEmpty()); // forms are not reports

    // A user folder spelled in another case, with the file in another case too.
    program.write(QStringLiteral("formulářev/pokladní DOKLAD.pts"), QStringLiteral("page A4\n"));
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("Pokladní doklad")),
              program.path(QStringLiteral("formulářev/pokladní DOKLAD.pts")));
    // The user folder holds only what the user changed: other templates still come from the
    // standard folder.
    program.write(QStringLiteral("Formuláře/Výdajový doklad.pts"), QStringLiteral("page A4\n"));
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("Výdajový doklad")),
              program.path(QStringLiteral("Formuláře/Výdajový doklad.pts")));

    // Removing the user's template returns to the standard one.
    ASSERT_TRUE(QFile::remove(program.path(QStringLiteral("formulářev/pokladní DOKLAD.pts"))));
    EXPECT_EQ(findTemplate(Folder::Forms, QStringLiteral("Pokladní doklad")), standard);
}

TEST(TemplateFiles, SavePathIsInTheUserFolder)
{
    reporttest::ProgramDir program;
    EXPECT_EQ(userTemplatePath(Folder::Forms, QStringLiteral("Pokladní doklad")),
              program.path(QStringLiteral("FormulářeV/Pokladní doklad.pts")));
    QDir().mkpath(program.path(QStringLiteral("SESTAVYV")));
    EXPECT_EQ(userTemplatePath(Folder::Reports, QStringLiteral("Přehled.pts")), program.path(QStringLiteral("SESTAVYV/Přehled.pts")));
    // A pair without a user folder saves where it reads.
    EXPECT_EQ(userTemplatePath(FolderPair{QString(), QStringLiteral("sestavy")}, QStringLiteral("Seznam dokladů")),
              program.path(QStringLiteral("Sestavy/Seznam dokladů.pts")));
}

TEST(TemplateFiles, NamesThatAreNoPlainFileNamesFindNothing)
{
    reporttest::ProgramDir program;
    program.write(QStringLiteral("Tajné.pts"), QStringLiteral("page A4\n"));
    program.write(QStringLiteral("Formuláře/Sub/x.pts"), QStringLiteral("page A4\n"));
    for (const char *name : {"", "  ", "../Tajné", "..", "Sub/x", "Sub\\x", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isTemplateName(QString::fromUtf8(name)));
        EXPECT_TRUE(findTemplate(Folder::Forms, QString::fromUtf8(name)).isEmpty());
        EXPECT_TRUE(userTemplatePath(Folder::Forms, QString::fromUtf8(name)).isEmpty());
    }
    EXPECT_TRUE(isTemplateName(QStringLiteral("Faktura vydaná_0")));
}

} // namespace
