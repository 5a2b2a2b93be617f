/*
 * Tests the PDA export file exportpda.kvora. It holds five sections in order, [UNI], [DEF], [PAR],
 * [UCT] and [UCK]. Each heading is followed by a line of column names ending in ';' and then one
 * line per record, all in WIN1250 with CR LF. The tests check the row counts against SQL, the
 * trimming of padded texts, the completion message with the file path, the export folder read from
 * the ledger settings with relative paths resolved against the program folder, and the error
 * message when writing fails.
 */
#include "ledger/transfers/uPdaExport.h"

#include "ledger/core/uGlobal.h"
#include "platform/os/Win1250.h"
#include "tests/ledger/transfers/TransfersFixture.h"
#include "tests/support/DialogScript.h"

namespace {

// This fixture adds nothing to the demo database setup.
class PdaExportTest : public kvtest::DemoLedgerTest {};

// The lines of the section that begins with `heading`, up to the next section.
QStringList section(const QStringList &lines, const QString &heading)
{
    // Returns the lines after `heading` up to the next line starting with '['. It returns an empty
    // list when the heading is absent.
    QStringList out;
    qsizetype i = lines.indexOf(heading);
    if (i < 0)
        return out;
    for (++i; i < lines.size() && !lines[i].startsWith(u'['); ++i)
        out << lines[i];
    return out;
}

} // namespace

TEST_F(PdaExportTest, TheFileHasTheSectionsOfTheUnitInWindows1250)
{
    // The padded name and IC come out trimmed in the file as "Žlutý kůň" and "123". The columns
    // left null become empty values.
    execBound(QStringLiteral("insert into t_partneri (par_gid, par_fir, par_ic, par_obe, par_typ) values (900, ?, ' 123 ', 'Žďár', 'ODB')"),
              {QStringLiteral("  Žlutý kůň  ")});
    kvtest::DialogScript dialogs;
    db::Query q(IBDB, TR_Def);
    ExportToPda(q, 1);
    // With no setting, the file goes to KVORA_PDA under the program folder.
    const QString file = folder.path(QStringLiteral("KVORA_PDA/exportpda.kvora"));
    ASSERT_TRUE(dialogs.wasShown(QStringLiteral("Export pro PDA hotov.\n") + file)) << dialogs.texts().join(u'|').toStdString();

    const QByteArray bytes = folder.readFile(QStringLiteral("KVORA_PDA/exportpda.kvora"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // chopped(2) removes the final CR LF, so split() leaves no empty last element.
    const QStringList lines = kv::fromWin1250(bytes).chopped(2).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("[UNI]"), QStringLiteral("UNI_GID;"), QStringLiteral("1"), QStringLiteral("[DEF]")}));
    QStringList headings;
    for (const QString &line : lines)
        if (line.startsWith(u'['))
            headings << line;
    EXPECT_EQ(headings, (QStringList{QStringLiteral("[UNI]"), QStringLiteral("[DEF]"), QStringLiteral("[PAR]"), QStringLiteral("[UCT]"),
                                     QStringLiteral("[UCK]")}));

    const QStringList def = section(lines, QStringLiteral("[DEF]"));
    EXPECT_EQ(def[0], QStringLiteral("DEF_GID;TYP_NAZ;"));
    // DEF and UCT rows are limited to unit 1; PAR and UCK carry their whole tables.
    EXPECT_EQ(def.size() - 1, scalar(QStringLiteral("select count(*) from t_def where def_uni_gid = 1")).toInt());
    EXPECT_EQ(def[1], scalar(QStringLiteral("select first 1 def_gid || ';' || trim(typ_naz) from t_def join t_typ on typ_gid = def_typ_gid "
                                            "where def_uni_gid = 1 order by def_gid")));

    const QStringList par = section(lines, QStringLiteral("[PAR]"));
    EXPECT_EQ(par[0], QStringLiteral("PAR_GID;PAR_FIR;PAR_IC;PAR_DIC;PAR_SID;PAR_ULI;PAR_PSC;PAR_OBE;PAR_TEL;PAR_EMA;PAR_REG;PAR_DPH;PAR_TYP;"));
    EXPECT_EQ(par.size() - 1, scalar(QStringLiteral("select count(*) from t_partneri")).toInt());
    EXPECT_EQ(par.last(), QStringLiteral("900;Žlutý kůň;123;;;;;Žďár;;;;;ODB;"));
    EXPECT_TRUE(bytes.contains("900;\x8Elut\xFD k\xF9\xF2;123;")) << "the text is in the Windows code page";

    const QStringList uct = section(lines, QStringLiteral("[UCT]"));
    EXPECT_EQ(uct[0], QStringLiteral("UCT_GID;UCT_TIT;"));
    EXPECT_EQ(uct.size() - 1, scalar(QStringLiteral("select count(*) from t_ucty where uct_uni_gid = 1")).toInt());
    const QStringList uck = section(lines, QStringLiteral("[UCK]"));
    EXPECT_EQ(uck[0], QStringLiteral("UCK_GID;UCK_NAZ;"));
    EXPECT_EQ(uck.size() - 1, scalar(QStringLiteral("select count(*) from t_uckody")).toInt());
    // Each data line of these two-column sections holds exactly one ';', between its two values.
    for (const QStringList &data : {def.mid(1), uct.mid(1), uck.mid(1)})
        for (const QString &line : data)
            EXPECT_EQ(line.count(u';'), 1) << line.toStdString();
}

TEST_F(PdaExportTest, TheFolderIsASettingAndAFailureLeavesTheOldFile)
{
    // A relative ExportDir is resolved against the program folder.
    LedgerIni().WriteString(QStringLiteral("PDA"), QStringLiteral("ExportDir"), QStringLiteral("pda/export"));
    EXPECT_EQ(PdaExportDirectory(), folder.path(QStringLiteral("pda/export")));
    kvtest::DialogScript dialogs;
    db::Query q(IBDB, TR_Def);
    ExportToPda(q, 1);
    ASSERT_TRUE(folder.exists(QStringLiteral("pda/export/exportpda.kvora")));
    const QByteArray first = folder.readFile(QStringLiteral("pda/export/exportpda.kvora"));

    // The file's name taken by a folder: the export says it failed.
    LedgerIni().WriteString(QStringLiteral("PDA"), QStringLiteral("ExportDir"), folder.path(QStringLiteral("jinam")));
    // A directory under the file's name makes the write fail. The message is then an error that
    // starts with the failure text, and the file at the first location keeps its bytes.
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("jinam/exportpda.kvora"))));
    ExportToPda(q, 1);
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Export pro PDA se nepodařil: "))) << dialogs.texts().last().toStdString();
    EXPECT_EQ(dialogs.shown().last().kind, kv::MsgKind::Error);
    EXPECT_EQ(folder.readFile(QStringLiteral("pda/export/exportpda.kvora")), first);
}
