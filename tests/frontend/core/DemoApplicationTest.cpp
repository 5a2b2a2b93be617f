// The demo application (schema/demo): its metadata must be what the view windows can run.
// Every list and detail SELECT runs and its fields match the column rows; keys have their
// procedures; look-ups, pick lists, actions, tabs, grids and the report point at things that
// exist; every control kind is used; the procedures of the actions compute what they say.
#include "frontend/core/uMetadata.h"
#include "tests/support/Fixtures.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace meta;

namespace {

// Each test works on its own temporary copy of the demo template database. The shared query q
// serves rows and procedureParams, while fieldsOf opens a query of its own, so the two never
// disturb each other's cursor.
class DemoApplicationTest : public ::testing::Test {
protected:
    // tr and q are built on the connection once per test, and every test body ends by committing
    // tr.
    void SetUp() override
    {
        database = kvtest::connect(file.path());
        tr = new db::Transaction(database.get(), database.get());
        q = new db::Query(database.get(), tr, database.get());
    }
    void TearDown() override
    {
        // A test that stops early on a failed ASSERT never reaches its Commit; this rolls the open
        // transaction back instead.
        if (tr->Active())
            tr->Rollback();
    }

    template <typename Row>
    QList<Row> rows(const QString &sql, Row (*reader)(db::Query &))
    {
        // q may still be open from an earlier use, so it is closed before its SQL is replaced and
        // closed again once every row is read.
        q->Close();
        q->SetSQL(sql);
        q->Open();
        QList<Row> result = ReadRows(*q, reader);
        q->Close();
        return result;
    }

    QString scalar(const QString &sql) { return kvtest::scalar(*database, sql); }

    // The field names of a statement's result, upper-cased; the statement must run.
    QStringList fieldsOf(const QString &sql, const QStringList &params = {})
    {
        // A separate query, so checking a statement here leaves q's open result alone. Parameters
        // are filled in order, always as strings. A statement that does not run makes Open fail,
        // which the tests catch with EXPECT_NO_THROW.
        db::Query s(database.get(), tr);
        s.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i)
            s.Params(i).SetString(params[i]);
        s.Open();
        QStringList names;
        for (int i = 0; i < s.FieldCount(); ++i)
            names << s.Fields(i).FieldName().toUpper();
        return names;
    }

    // The list SQL with its macros replaced for the demo unit 1 and a condition placed before
    // ORDER BY the way the view window places it.
    static QString withCondition(QString sql, const QString &condition)
    {
        // The check for SqlWhere looks at the whole upper-cased text, so a WHERE anywhere joins
        // the new condition with AND. The text goes before SqlHaving if there is one, otherwise
        // before SqlOrderBy, and is appended when neither is found. For a list "select a from t
        // order by a" and the condition x=1, the result is "select a from t  WHERE x=1 order by
        // a".
        sql.replace(MacroLoginGid, "1").replace(MacroUserGid, "1");
        QString upper = sql.toUpper();
        QString text = (upper.contains(SqlWhere) ? QString(" AND ") : QString(" WHERE ")) + condition + " ";
        int h = upper.indexOf(SqlHaving);
        if (h < 0)
            h = upper.indexOf(SqlOrderBy);
        return h < 0 ? sql + text : sql.insert(h, text);
    }

    QMap<int, DnView> viewsByGid()
    {
        // Keyed by vie_gid, so iteration runs in ascending gid order and a duplicate gid would
        // keep only the last row read.
        QMap<int, DnView> views;
        for (const DnView &v : rows("select * from dn_views", ReadView))
            views[v.vie_gid] = v;
        return views;
    }
    QList<DnColumn> listColumns(int view)
    {
        // col_typ 0 marks the columns of the list, taken in their display order.
        return rows("select * from dn_columns where col_vie_gid = " + QString::number(view) + " and col_typ=0 order by col_ord",
                    ReadColumn);
    }
    QList<DnColumn> detailFields(int view)
    {
        // Every other col_typ is a detail field; ordering by col_typ first groups the fields page
        // by page.
        return rows("select * from dn_columns where col_vie_gid = " + QString::number(view)
                        + " and col_typ<>0 order by col_typ, col_ord",
                    ReadColumn);
    }
    QStringList titles(const QList<DnColumn> &columns)
    {
        // Titles are upper-cased so they compare with the upper-cased field names that fieldsOf
        // returns.
        QStringList t;
        for (const DnColumn &c : columns)
            t << c.col_tit.toUpper();
        return t;
    }
    bool procedureExists(const QString &name)
    {
        return scalar("select count(*) from rdb$procedures where rdb$procedure_name = '" + name.toUpper() + "'") == "1";
    }
    // The procedure's parameters as "IN:NAME" and "OUT:NAME".
    QStringList procedureParams(const QString &name)
    {
        QStringList params;
        q->Close();
        // Parameters are sorted by rdb$parameter_type, where 0 is input, so all inputs come before
        // all outputs, each group in its declared order.
        q->SetSQL("select rdb$parameter_type, trim(rdb$parameter_name) from rdb$procedure_parameters "
                  "where rdb$procedure_name = '" + name.toUpper() + "' order by 1, rdb$parameter_number");
        q->Open();
        for (; !q->Eof(); q->Next())
            params << QString(q->Fields(0).AsInteger() == 0 ? "IN:" : "OUT:") + q->Fields(1).AsString();
        q->Close();
        return params;
    }

    // Initialised from the template before SetUp runs, so SetUp connects to a fresh copy of the
    // file.
    kvtest::TempDatabase file{kvtest::demoTemplateDatabase()};
    std::unique_ptr<db::Database> database;
    db::Transaction *tr = nullptr;
    db::Query *q = nullptr;
};

TEST_F(DemoApplicationTest, EveryListRunsAndItsColumnRowsNameItsFieldsInOrder)
{
    QMap<int, DnView> views = viewsByGid();
    // The count guards against an empty or truncated demo, in which the loop below would pass
    // without checking anything.
    ASSERT_GE(views.size(), 15);
    for (const DnView &v : views) {
        SCOPED_TRACE(v.vie_tit.toStdString());
        EXPECT_TRUE(v.vie_sql.startsWith("select ")) << "the row limit replaces the first six characters";
        EXPECT_FALSE(v.vie_sql.contains('\n') || v.vie_sql.contains('\r'));
        EXPECT_TRUE(v.vie_sql.toUpper().contains(SqlFrom));
        QString sql = v.vie_sql;
        // The login and user macros become unit 1 so the SELECT runs as written. replace works on
        // the copy in sql, so v.vie_sql keeps its macros for withCondition below.
        QStringList fields = fieldsOf(sql.replace(MacroLoginGid, "1").replace(MacroUserGid, "1"));
        QList<DnColumn> columns = listColumns(v.vie_gid);
        // The list's column titles must name the SELECT's fields in the same order. ASSERT stops
        // this view here, because the col_ord check below assumes the two lists match.
        ASSERT_EQ(titles(columns), fields);
        for (int i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].col_ord, i) << columns[i].col_tit.toStdString();
        // The quick filter's column reference and the search condition run on every text column.
        for (const DnColumn &c : columns) {
            // Columns bound to a variable, or with no database column, are left out. The rest are
            // qualified with their table when one is given, as the filter would write them.
            if (c.col_var.isEmpty() && !c.col_col.isEmpty()) {
                QString column = c.col_tab.isEmpty() ? c.col_col : c.col_tab + "." + c.col_col;
                EXPECT_NO_THROW(fieldsOf(withCondition(v.vie_sql, " Upper(" + column + ") like 'A%'")))
                    << column.toStdString();
            }
        }
        // A key column of the list is what the delete statement names.
        for (const DnColumn &c : columns) {
            if (c.col_key == KeyColumn) {
                // "where 1 = 0" returns no rows; it only proves that the table and the column
                // exist.
                EXPECT_NO_THROW(fieldsOf("select " + c.col_col + " from " + c.col_tab + " where 1 = 0")) << c.col_tit.toStdString();
            }
        }
    }
    tr->Commit();
}

TEST_F(DemoApplicationTest, UnitRestrictedListsShowTheUnitsRowsAndThoseOfNoUnit)
{
    int restricted = 0;
    for (const DnView &v : viewsByGid()) {
        QString upper = v.vie_sql.toUpper();
        int marker = upper.indexOf(UnitGidMarker);
        if (marker < 0 || marker > upper.indexOf(SqlFrom))
            continue;
        ++restricted;
        // Eleven characters starting three before the marker are taken as the unit column's name,
        // the way fak_uni_gid is written on the issued-invoices view below.
        QString c = v.vie_sql.mid(marker - 3, 11);
        SCOPED_TRACE(v.vie_tit.toStdString());
        EXPECT_NO_THROW(fieldsOf(withCondition(v.vie_sql, "(" + c + "=1 or (" + c + " is null))")));
    }
    EXPECT_GE(restricted, 6); // invoices, documents, payments, users and the series look-ups
    // The issued invoices of the demo unit, seen through the restriction.
    QString sql = withCondition(viewsByGid()[101].vie_sql, "(fak_uni_gid=1 or (fak_uni_gid is null))");
    // The ORDER BY is cut off so the list can serve as a derived table for count(*).
    EXPECT_EQ(scalar("select count(*) from (" + sql.left(sql.toUpper().indexOf(SqlOrderBy)) + ")"), "8");
    tr->Commit();
}

TEST_F(DemoApplicationTest, DetailRecordsHoldEveryFieldAndKeysHaveTheirProcedures)
{
    QSet<ControlKind> kinds;
    for (const DnView &v : viewsByGid()) {
        QList<DnColumn> fields = detailFields(v.vie_gid);
        if (fields.isEmpty())
            continue;
        SCOPED_TRACE(v.vie_tit.toStdString());
        // The detail SELECT takes the vie_par fields of a list row as its parameters.
        QString list = v.vie_sql;
        // The detail SELECT needs key values from a real list row, so the view's list is opened
        // first.
        db::Query lq(database.get(), tr);
        lq.SetSQL(list.replace(MacroLoginGid, "1").replace(MacroUserGid, "1"));
        // A sub-view's list takes the ids its caller gives: here the demo's first invoice.
        lq.Prepare();
        // Prepare makes the parameter count known before any value is given. Each parameter gets
        // 1, the id of the demo's first record.
        for (int i = 0; i < lq.ParamCount(); ++i)
            lq.Params(i).SetInteger(1);
        lq.Open();
        ASSERT_FALSE(lq.Eof()) << "the demo has a record to open";
        QStringList keys;
        // vie_par names list fields separated by ';'; their values in the first row become the
        // detail SELECT's parameters, in the same order.
        for (const QString &name : v.vie_par.split(';', Qt::SkipEmptyParts))
            keys << lq.FieldByName(name).AsString();
        ASSERT_FALSE(keys.isEmpty());
        QStringList record = fieldsOf(v.vie_sqd, keys);
        // col_typ of a detail field is its page number. Without vie_pag there is one page;
        // otherwise there is one page per ';' section, so "A;B" allows col_typ up to 2.
        int pages = v.vie_pag.isEmpty() ? 1 : int(v.vie_pag.split(';').size());
        for (const DnColumn &f : fields) {
            SCOPED_TRACE(f.col_tit.toStdString());
            kinds << f.kind();
            EXPECT_NE(f.kind(), ControlKind::None) << f.col_cmp.toStdString();
            EXPECT_TRUE(record.contains(f.col_tit.toUpper())) << "the detail SELECT has no such field";
            EXPECT_LE(f.col_typ, pages);
            if (!f.col_tab.isEmpty()) {
                EXPECT_EQ(scalar("select count(*) from rdb$relation_fields where rdb$relation_name = '" + f.col_tab.toUpper()
                                 + "' and rdb$field_name = '" + f.col_col.toUpper() + "'"),
                          "1");
            }
            if (f.col_key == KeyColumn) {
                // A key field's procedure is col_val if given, otherwise a name built from its
                // table between KeyProcedurePrefix and KeyProcedureSuffix. It must have no input
                // parameters and exactly one output, KeyProcedureOutput.
                QString procedure = f.col_val.isEmpty() ? KeyProcedurePrefix + f.col_tab + KeyProcedureSuffix : f.col_val;
                EXPECT_EQ(procedureParams(procedure), QStringList{"OUT:" + KeyProcedureOutput}) << procedure.toStdString();
            }
            if (f.kind() == ControlKind::Drop) {
                // A drop-down field's col_par must name a group that has at least one row in
                // dn_params, compared without case.
                EXPECT_NE(scalar("select count(*) from dn_params where Upper(par_cis) = '" + f.col_par.toUpper() + "'"), "0");
            }
            if (f.kind() == ControlKind::History) {
                EXPECT_FALSE(f.col_par.isEmpty());
            }
        }
    }
    // Each of the thirteen control kinds must appear on at least one detail page of the demo.
    for (const char *name : {"EDIT", "PWD", "TIMESTAMP", "TIME", "DATE", "COLOR", "CALC", "COMBO", "NECMB", "DROP", "HISTORY",
                             "IMAGE", "MEMO"})
        EXPECT_TRUE(kinds.contains(ControlKindOf(name))) << name << " is used by no detail field";
    tr->Commit();
}

TEST_F(DemoApplicationTest, LookUpsCopyFieldsTheLookUpViewListsIntoFieldsOfThePage)
{
    // Look-ups name their source view by title, so the titles are mapped to gids once.
    QMap<QString, int> byTitle;
    for (const DnView &v : viewsByGid())
        byTitle[v.vie_tit] = v.vie_gid;
    int lookups = 0;
    for (const DnView &v : viewsByGid()) {
        QStringList pageTitles = titles(detailFields(v.vie_gid));
        for (const DnColumn &f : detailFields(v.vie_gid)) {
            if (f.kind() != ControlKind::Combo && f.kind() != ControlKind::Necmb)
                continue;
            ++lookups;
            SCOPED_TRACE((v.vie_tit + ": " + f.col_tit).toStdString());
            // col_par reads "view title;page field=source column;...". A value such as
            // "Towns;TOWN=NAME;ZIP=CODE" needs a view titled Towns whose list has NAME and CODE,
            // and a page that has TOWN and ZIP. section('=', 1) keeps everything after the first
            // '='.
            QStringList parts = f.col_par.split(';');
            ASSERT_TRUE(byTitle.contains(parts[0])) << parts[0].toStdString();
            QStringList source = titles(listColumns(byTitle[parts[0]]));
            ASSERT_GE(parts.size(), 2);
            for (int i = 1; i < parts.size(); ++i) {
                EXPECT_TRUE(pageTitles.contains(parts[i].section('=', 0, 0).toUpper())) << parts[i].toStdString();
                EXPECT_TRUE(source.contains(parts[i].section('=', 1).toUpper())) << parts[i].toStdString();
            }
            // The filter column of the look-up is the first pair's source.
            QString filterTitle = parts[1].section('=', 1);
            bool found = false;
            for (const DnColumn &c : listColumns(byTitle[parts[0]]))
                found = found || c.col_tit == filterTitle;
            EXPECT_TRUE(found);
        }
    }
    EXPECT_GE(lookups, 8);
    tr->Commit();
}

TEST_F(DemoApplicationTest, StartsTabsAndDependentKeysFitTheirViews)
{
    QMap<int, DnView> views = viewsByGid();
    QList<DnStart> starts = rows("select * from dn_start order by sta_ord", ReadStart);
    // At least six start entries are expected; every one must have at least one tab.
    ASSERT_GE(starts.size(), 6);
    for (const DnStart &s : starts) {
        SCOPED_TRACE(s.sta_tit.toStdString());
        QList<DnDesign> designs = rows("select * from dn_design where des_sta_gid = " + QString::number(s.sta_gid)
                                           + " order by des_ord",
                                       ReadDesign);
        ASSERT_FALSE(designs.isEmpty());
        // The tab with des_ord 0 is the master, whose key is checked against its list. Every later
        // tab is dependent.
        EXPECT_EQ(designs[0].des_ord, 0);
        for (int i = 0; i < designs.size(); ++i) {
            const DnDesign &d = designs[i];
            ASSERT_TRUE(views.contains(d.des_vie_gid));
            // A missing des_lim reads as no value, so every demo tab must carry the column, even
            // when its value is null.
            EXPECT_TRUE(d.des_lim.has_value());
            QString key = d.des_key.section(';', 0, 0);
            if (key.isEmpty())
                continue;
            // Only the part of des_key before the first ';' is checked; tabs without a key are
            // skipped.
            if (i == 0) { // the master key column is a field of the master list
                EXPECT_TRUE(titles(listColumns(d.des_vie_gid)).contains(key.toUpper())) << key.toStdString();
            } else { // a dependent tab's key column takes the master value in its list SQL
                EXPECT_NO_THROW(fieldsOf(withCondition(views[d.des_vie_gid].vie_sql, key + "=1"))) << key.toStdString();
            }
        }
        if (!s.sta_ins.isEmpty()) {
            // sta_ins reads "tab;value" with a tab number counted from 1, so 2 with three tabs
            // passes and 0 fails.
            int tab = s.sta_ins.section(';', 0, 0).toInt();
            EXPECT_GE(tab, 1);
            EXPECT_LE(tab, designs.size());
            EXPECT_FALSE(s.sta_ins.section(';', 1, 1).isEmpty());
        }
    }
    tr->Commit();
}

TEST_F(DemoApplicationTest, ActionsNameViewsStartsProceduresAndWarningsThatExist)
{
    QMap<int, DnView> views = viewsByGid();
    QMap<QString, int> viewByTitle;
    for (const DnView &v : views)
        viewByTitle[v.vie_tit] = v.vie_gid;
    QSet<int> groups;
    for (const DnExtern &a : rows("select * from dn_extern", ReadExtern)) {
        SCOPED_TRACE(a.exe_tit.toStdString());
        ASSERT_TRUE(views.contains(a.exe_vie));
        groups << a.exe_grp;
        EXPECT_GE(a.exe_ord, 2);
        EXPECT_LE(a.exe_ord, 10);
        if (a.exe_wng_gid != 0) {
            EXPECT_EQ(scalar("select count(*) from dn_warnings where wng_gid = " + QString::number(a.exe_wng_gid)), "1");
        }
        // After ActionSubPrefix is stripped, word is the first space-separated word. argument is
        // everything after the first space, or the whole of par when it has no space.
        QString par = a.exe_par.startsWith(ActionSubPrefix) ? a.exe_par.mid(ActionSubPrefix.size()) : a.exe_par;
        QString word = par.section(' ', 0, 0);
        QString argument = par.contains(' ') ? par.section(' ', 1) : par;
        QStringList listFields = titles(listColumns(a.exe_vie));
        switch (ActionGroup(a.exe_grp)) {
        case ActionGroup::OpenView:
            EXPECT_TRUE(viewByTitle.contains(argument)) << argument.toStdString();
            break;
        case ActionGroup::StoredProcedure:
            if (a.exe_typ == 0) {
                // The input parameter is the argument upper-cased with underscores removed:
                // fak_gid expects IN:FAKGID, and the argument itself must be a list field.
                EXPECT_EQ(procedureParams(word), (QStringList{"IN:" + argument.toUpper().remove('_'), "OUT:ERR"}));
                EXPECT_TRUE(listFields.contains(argument.toUpper()));
            } else {
                // Other types take the detail page's two fields, given as "source;target" in the
                // argument, through a procedure with TST_GID in and TST_OUT out.
                EXPECT_EQ(procedureParams(word), (QStringList{"IN:TST_GID", "OUT:TST_OUT"}));
                QStringList page = titles(detailFields(a.exe_vie));
                EXPECT_TRUE(page.contains(argument.section(';', 0, 0).toUpper()));
                EXPECT_TRUE(page.contains(argument.section(';', 1, 1).toUpper()));
            }
            break;
        case ActionGroup::ShowForm:
            EXPECT_TRUE(word.startsWith("F_") || word.startsWith("_frm") || word.startsWith("T_frm")) << word.toStdString();
            break;
        case ActionGroup::DependentView: {
            // For par "Řádky faktury fak_gid=rad_fak_gid", word is "Řádky" and left is "faktury
            // fak_gid". listColumn is fak_gid and the view title is "Řádky faktury". The dependent
            // view's list must then run with "rad_fak_gid=1".
            QString left = argument.section('=', 0, 0).trimmed();
            QString listColumn = left.section(' ', -1);
            QString title = word + " " + left.left(left.size() - listColumn.size()).trimmed();
            ASSERT_TRUE(viewByTitle.contains(title)) << title.toStdString();
            EXPECT_TRUE(listFields.contains(listColumn.toUpper()));
            EXPECT_NO_THROW(fieldsOf(withCondition(views[viewByTitle[title]].vie_sql,
                                                   argument.section('=', 1).trimmed() + "=1")));
            break;
        }
        case ActionGroup::OpenStart: {
            // par reads "start title;tab;list column=value". The tab is counted from 0 and must be
            // below the number of tabs the start has.
            QString before = par.section('=', 0, 0);
            EXPECT_TRUE(listFields.contains(before.section(';', -1).toUpper()));
            QString start = before.section(';', 0, 0);
            EXPECT_EQ(scalar("select count(*) from dn_start where sta_tit = '" + start + "'"), "1") << start.toStdString();
            int tab = before.section(';', 1, 1).toInt();
            EXPECT_LT(tab, scalar("select count(*) from dn_design inner join dn_start on sta_gid = des_sta_gid "
                                  "where sta_tit = '" + start + "'")
                               .toInt());
            EXPECT_FALSE(par.section('=', 1).isEmpty());
            break;
        }
        case ActionGroup::Document:
            // The second ';' section of the argument names a detail field of the action's view.
            EXPECT_TRUE(word == "WORD" || word == "EXCEL");
            EXPECT_TRUE(titles(detailFields(a.exe_vie)).contains(argument.section(';', 1, 1).toUpper()));
            break;
        }
    }
    // Equality also rejects any group outside 0 to 5, not just a group that is missing.
    EXPECT_EQ(groups, (QSet<int>{0, 1, 2, 3, 4, 5}));
    for (const DnView &v : views) {
        if (v.vie_wng_gid > 0) {
            EXPECT_EQ(scalar("select count(*) from dn_warnings where wng_gid = " + QString::number(v.vie_wng_gid)), "1");
        }
    }
    // The user-form menu joins the actions offered there with a tab of their view.
    EXPECT_NE(scalar("select count(*) from dn_extern inner join dn_design on des_vie_gid = exe_vie where exe_mnu = 1"), "0");
    tr->Commit();
}

TEST_F(DemoApplicationTest, GridsFiltersAndTheReportRun)
{
    for (const DnGrid &g : rows("select * from dn_grids", ReadGrid)) {
        // From GridSelectMarker up to the next ';' (to the end when there is none), minus its
        // first four characters. Every :name parameter becomes 1 so the statement can run without
        // binding.
        QString statement = g.gri_par.mid(g.gri_par.indexOf(GridSelectMarker));
        statement = statement.left(statement.indexOf(';')).mid(4);
        statement.replace(QRegularExpression(":\\w+"), "1");
        EXPECT_NO_THROW(fieldsOf(statement)) << statement.toStdString();
    }
    QMap<int, DnView> views = viewsByGid();
    for (const DnFilter &f : rows("select * from dn_filters", ReadFilter)) {
        // Filter texts quote with double quotes; these become apostrophes so the condition is
        // valid SQL when added to the list.
        QString condition = QString(f.fil_fil).replace('"', '\'');
        EXPECT_NO_THROW(fieldsOf(withCondition(views[f.fil_vie_gid].vie_sql, condition))) << f.fil_nam.toStdString();
    }
    QList<DnReport> reports = rows("select * from dn_reports where rep_typ in ('Q', 'E') order by rep_gid", ReadReport);
    ASSERT_EQ(reports.size(), 3); // the period overview, the invoices of a town, the workbook of invoices
    db::Query r(database.get(), tr);
    for (const DnReport &report : reports) {
        // Every menu report's statement is one the engine takes (its %UZI values aside).
        r.SetSQL(QString(report.rep_sql).replace(MacroLoginGid, "1").replace(MacroLoginGidShort, "1"));
        EXPECT_NO_THROW(r.Prepare()) << report.rep_tit.toStdString();
    }
    QString sql = QString(reports[0].rep_sql).replace(MacroLoginGid, "1").replace(MacroLoginGidShort, "1");
    // rep_par holds one backslash-separated entry per parameter; the first report has two, the
    // period's start and end.
    EXPECT_EQ(reports[0].rep_par.split('\\').size(), 2);
    r.SetSQL(sql);
    r.Params(0).SetString("01.11.2026");
    r.Params(1).SetString("30.11.2026");
    r.Open();
    EXPECT_GT(r.RecordCount(), 5);
    tr->Commit();
}

TEST_F(DemoApplicationTest, TheActionProceduresRecomputeTotalsAndFindTheTown)
{
    // The demo invoices' totals agree with their lines, so a recomputation changes nothing.
    QString before = scalar("select list(fak_ccb || '/' || fak_ccd || '/' || fak_ccs || '/' || fak_cc0 || '/' || fak_cb5 || '/' "
                            "|| fak_cc2, ';') from (select * from t_faktury order by fak_gid)");
    // SP_FAK_PREPOCET reports problems in ERR rather than failing, so an empty ERR means the
    // invoice was recomputed.
    for (int gid = 1; gid <= 16; ++gid) {
        db::StoredProc sp(database.get(), tr);
        sp.SetStoredProcName("SP_FAK_PREPOCET");
        sp.InputParam(0).SetInteger(gid);
        sp.ExecProc();
        EXPECT_EQ(sp.ParamByName("ERR").AsString(), "") << gid;
    }
    // Committed before reading back, so the comparison sees the stored result of the sixteen
    // calls.
    tr->Commit();
    EXPECT_EQ(scalar("select list(fak_ccb || '/' || fak_ccd || '/' || fak_ccs || '/' || fak_cc0 || '/' || fak_cb5 || '/' "
                     "|| fak_cc2, ';') from (select * from t_faktury order by fak_gid)"),
              before);

    // A changed line changes the totals; an invoice without lines is refused in ERR.
    kvtest::exec(*database, "update t_radky set rad_cbd = 1000, rad_cda = 210, rad_cdp = 1210 where rad_gid = 12");
    kvtest::exec(*database, "insert into t_faktury (fak_gid, fak_cis, fak_ccs) values (900, 'FV0900', 5)");
    struct Case {
        int gid;
        QString err;
    };
    // Invoice 8 holds the changed line, 900 has no lines and 901 does not exist; each case expects
    // its own ERR text.
    for (const Case &c : {Case{8, ""}, Case{900, "Faktura nemá žádné řádky, její součty zůstávají beze změny."},
                          Case{901, "Faktura neexistuje."}}) {
        db::StoredProc sp(database.get(), tr);
        sp.SetStoredProcName("SP_FAK_PREPOCET");
        sp.InputParam(0).SetInteger(c.gid);
        sp.ExecProc();
        EXPECT_EQ(sp.ParamByName("ERR").AsString(), c.err) << c.gid;
    }
    tr->Commit();
    EXPECT_EQ(scalar("select fak_ccb || '/' || fak_ccd || '/' || fak_ccs || '/' || fak_cc2 from t_faktury where fak_gid = 8"),
              "1000.00/210.00/1210.00/1210.00");
    // The refused invoice 900 keeps the fak_ccs value it was inserted with.
    EXPECT_EQ(scalar("select fak_ccs from t_faktury where fak_gid = 900"), "5");

    // The postcode is found with or without its inner space, and an unknown one gives an empty
    // town.
    for (const auto &[postcode, town] : {std::pair{"586 01", "Jihlava"}, {"11000", "Praha"}, {"99999", ""}}) {
        db::StoredProc sp(database.get(), tr);
        sp.SetStoredProcName("SP_PSC_OBEC");
        sp.InputParam(0).SetString(postcode);
        sp.ExecProc();
        EXPECT_EQ(sp.ParamByName("TST_OUT").AsString(), town) << postcode;
    }
    tr->Commit();
}

} // namespace
