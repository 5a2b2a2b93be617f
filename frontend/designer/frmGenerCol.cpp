/*
 * Runs the column generator dialog. Showing it reads the view gid from the Hint property and loads
 * tab 0. Each tab load fills stgProperties from the tab's dn_columns rows, the one-row stgView
 * from the dn_views row, and memSQL from the list or detail SELECT. Testing the SQL opens it on
 * Q_Pom and records each result field with its width in m_tested; generating and expanding the
 * star need these fields, so they test first when it is empty. Commands work on genercol::Grid
 * copies taken by GridOf and written back by ShowGrid. Generating and importing set Modified,
 * which blocks tab switches until a save or reload.
 */
#include "frmGenerCol.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNRoutines.h"
#include "frontend/core/uMetadata.h"
#include "frontend/lists/uListModel.h"

#include "platform/db/Win1250.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Decodes a UTF-8 literal; used for the captions that hold accented letters.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TF_GenerCol::TF_GenerCol(QWidget *parent, db::Database *database) : QDialog(parent), m_database(database)
{
    setObjectName(QStringLiteral("F_GenerCol"));
    setWindowTitle(U("Generátor sloupců"));
    // Registers this instance in the global F_GenerCol; the destructor clears it only while it
    // still points here.
    F_GenerCol = this;
    resize(1000, 700);

    auto *layout = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    layout->setMenuBar(MainMenu);
    QMenu *views = MainMenu->addMenu(QStringLiteral("Pohledy"));
    views->addAction(QStringLiteral("Dodefinovat SQL ze select * from"), this, &TF_GenerCol::mnuDeDefineClick);
    // These handlers return a bool, so they are connected through lambdas that drop it.
    views->addAction(QStringLiteral("Otestovat SQL"), this, [this] { mnuTestSQLClick(); });
    QMenu *columns = MainMenu->addMenu(QStringLiteral("Sloupce"));
    columns->addAction(QStringLiteral("Generovat sloupce"), this, &TF_GenerCol::mnuGenerColsClick);
    columns->addAction(QStringLiteral("Opsat role z VIEW do COLUMNS"), this, &TF_GenerCol::mnuRoleClick);
    QMenu *other = MainMenu->addMenu(U("Ostatní"));
    other->addAction(U("Natáhnout DFM"), this, &TF_GenerCol::mnuLoadDFMClick);
    other->addAction(U("Uložit"), this, [this] { mnuSaveClick(); });
    other->addAction(U("Uložit včetně zápisu do logu"), this, [this] { mnuSaveLogClick(); });

    tbcMain = new QTabBar(this);
    tbcMain->setObjectName(QStringLiteral("tbcMain"));
    tbcMain->addTab(QStringLiteral("Seznam"));
    tbcMain->addTab(QStringLiteral("Detail"));
    connect(tbcMain, &QTabBar::currentChanged, this, &TF_GenerCol::tabChanged);
    layout->addWidget(tbcMain);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    memSQL = new QPlainTextEdit(splitter);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    dbgTest = new QTableView(splitter);
    dbgTest->setObjectName(QStringLiteral("dbgTest"));
    // Shows Q_Pom's rows in dbgTest after a successful test; it is detached from the query before
    // each new test and before a save.
    m_testModel = new TListModel(this);
    stgProperties = new QTableWidget(splitter);
    stgProperties->setObjectName(QStringLiteral("stgProperties"));
    stgProperties->setSortingEnabled(false);
    // Starts with one row and no columns; LoadTab gives it one column per name of
    // ViewGeneratorColumns.
    stgView = new QTableWidget(1, 0, splitter);
    stgView->setObjectName(QStringLiteral("stgView"));
    layout->addWidget(splitter, 1);
    cbxRewrite = new QCheckBox(U("Nepřepisovat existující sloupce"), this);
    cbxRewrite->setObjectName(QStringLiteral("cbxRewrite"));
    // Checked by default, which passes keepExisting = true to Generate.
    cbxRewrite->setChecked(true);
    layout->addWidget(cbxRewrite);

    // Both are created without a database; FormActivate binds them to database() whenever that has
    // changed since the last showing.
    m_read = new db::Transaction(nullptr, this);
    Q_Pom = new db::Query(nullptr, nullptr, this);
}

TF_GenerCol::~TF_GenerCol()
{
    if (F_GenerCol == this)
        F_GenerCol = nullptr;
}

db::Database *TF_GenerCol::database() const
{
    // The database given to the constructor wins, then the data module's; with neither, LoadTab
    // loads nothing.
    return m_database ? m_database : (DM ? DM->IBDB : nullptr);
}

void TF_GenerCol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_activated limits FormActivate to one run per showing; hideEvent clears it, so the next
    // show reloads.
    if (m_activated)
        return;
    m_activated = true;
    FormActivate();
}

void TF_GenerCol::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_activated = false;
}

void TF_GenerCol::FormActivate()
{
    LogSave = false;
    // The gid is the first ';' item of Hint, trimmed: a Hint of "42; x" gives "42". A text that is
    // not a number reads as 0 in the queries.
    ViewGid = property("Hint").toString().section(u';', 0, 0).trimmed();
    db::Database *db = database();
    if (m_read->DefaultDatabase() != db) {
        m_read->SetDefaultDatabase(db);
        Q_Pom->SetDatabase(db);
        Q_Pom->SetTransaction(m_read);
    }
    // The last test result is dropped, so a generation after this reload tests the SQL again.
    dbgTest->setModel(nullptr);
    m_tested.clear();
    {
        // The signal is blocked so that setting tab 0 does not run tabChanged, which would load a
        // second time or refuse while Modified is set.
        const QSignalBlocker block(tbcMain);
        tbcMain->setCurrentIndex(0);
    }
    LoadTab(0);
}

void TF_GenerCol::LoadTab(int tab)
{
    m_tab = tab;
    // EmptyGrid supplies the column names; its rows and hidden flags are cleared so that only
    // loaded rows remain.
    genercol::Grid grid = genercol::EmptyGrid();
    grid.rows.clear();
    grid.hidden.clear();
    // Without a database stgProperties keeps whatever it showed before.
    if (!database())
        return;
    try {
        // Commits the reading transaction left open by the previous load before reading again.
        if (m_read->Active())
            m_read->Commit();
        db::Query q(database(), m_read);
        // Fields are read by position below, in ColumnGeneratorColumns order. Tab 0 takes list
        // columns (col_typ = 0); tab 1 takes the fields of every detail page (col_typ <> 0).
        q.SetSQL(QStringLiteral("select ") + meta::ColumnGeneratorColumns.split(u';').join(QStringLiteral(", "))
                 + QStringLiteral("  from dn_columns where col_vie_gid = :vie and col_typ") + (tab == 0 ? QStringLiteral("=0") : QStringLiteral("<>0"))
                 + QStringLiteral(" order by col_ord"));
        q.Prepare();
        q.ParamByName(QStringLiteral("vie")).SetInteger(StrToIntDefTrim(ViewGid, 0));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << q.Fields(i).AsString();
            grid.rows << row;
            grid.hidden << false;
        }
        // A view without rows still gets one blank row, so the grid is never empty.
        if (grid.rows.isEmpty()) {
            grid.rows << QStringList(grid.names.size(), QString());
            grid.hidden << false;
        }
        ShowGrid(grid);
        // A fresh load has nothing to save, so tab switching is allowed again.
        Modified = false;

        const QStringList viewNames = meta::ViewGeneratorColumns.split(u';');
        q.Close();
        q.SetSQL(QStringLiteral("select ") + viewNames.join(QStringLiteral(", ")) + QStringLiteral("  from dn_views where vie_gid = :vie"));
        q.Prepare();
        q.ParamByName(QStringLiteral("vie")).SetInteger(StrToIntDefTrim(ViewGid, 0));
        q.Open();
        stgView->clear();
        stgView->setColumnCount(viewNames.size());
        stgView->setRowCount(1);
        stgView->setHorizontalHeaderLabels(viewNames);
        // Values are taken by position in ViewGeneratorColumns order; when the view has no row,
        // every cell is empty.
        for (int i = 0; i < viewNames.size(); ++i)
            stgView->setItem(0, i, new QTableWidgetItem(q.Eof() ? QString() : q.Fields(i).AsString()));
        // The editor shows vie_sqd on the detail tab and vie_sql on the list tab.
        const QString sql = q.Eof() ? QString() : q.FieldByName(tab == 1 ? QStringLiteral("vie_sqd") : QStringLiteral("vie_sql")).AsString();
        memSQL->setPlainText(sql);
        q.Close();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
    }
}

void TF_GenerCol::tabChanged(int tab)
{
    // Unsaved changes block the switch. The bar is put back on m_tab with its signal blocked, so
    // this handler does not run again.
    if (!Modified) {
        LoadTab(tab);
        return;
    }
    kv::ShowInformation(QStringLiteral("Nejprve uložit"));
    const QSignalBlocker block(tbcMain);
    tbcMain->setCurrentIndex(m_tab);
}

genercol::Grid TF_GenerCol::GridOf() const
{
    genercol::Grid grid;
    // Names come from the header and rows from each cell's text, with a missing item read as
    // empty; the hidden rows travel in grid.hidden so that ShowGrid restores them.
    for (int c = 0; c < stgProperties->columnCount(); ++c)
        grid.names << stgProperties->horizontalHeaderItem(c)->text();
    for (int r = 0; r < stgProperties->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < stgProperties->columnCount(); ++c)
            row << (stgProperties->item(r, c) ? stgProperties->item(r, c)->text() : QString());
        grid.rows << row;
        grid.hidden << stgProperties->isRowHidden(r);
    }
    return grid;
}

void TF_GenerCol::ShowGrid(const genercol::Grid &grid)
{
    // clear() drops every item and header. value(c) gives empty text for a row shorter than names,
    // and value(r) gives false for a missing hidden flag.
    stgProperties->clear();
    stgProperties->setColumnCount(grid.names.size());
    stgProperties->setHorizontalHeaderLabels(grid.names);
    stgProperties->setRowCount(grid.rows.size());
    for (int r = 0; r < grid.rows.size(); ++r) {
        for (int c = 0; c < grid.names.size(); ++c)
            stgProperties->setItem(r, c, new QTableWidgetItem(grid.rows.at(r).value(c)));
        stgProperties->setRowHidden(r, grid.hidden.value(r));
    }
}

QString TF_GenerCol::ViewValue(const QString &name) const
{
    // The first header equal to name, ignoring case, wins; an unknown name or a missing item gives
    // empty text.
    for (int c = 0; c < stgView->columnCount(); ++c)
        if (stgView->horizontalHeaderItem(c)->text().compare(name, Qt::CaseInsensitive) == 0)
            return stgView->item(0, c) ? stgView->item(0, c)->text() : QString();
    return {};
}

void TF_GenerCol::SetViewValue(const QString &name, const QString &value)
{
    // Every matching column is set; an unknown name changes nothing.
    for (int c = 0; c < stgView->columnCount(); ++c)
        if (stgView->horizontalHeaderItem(c)->text().compare(name, Qt::CaseInsensitive) == 0)
            stgView->setItem(0, c, new QTableWidgetItem(value));
}

bool TF_GenerCol::mnuTestSQLClick()
{
    // The model and m_tested are cleared before Q_Pom reopens, so a failed test leaves nothing
    // tested and dbgTest empty.
    dbgTest->setModel(nullptr);
    m_testModel->SetQuery(nullptr);
    m_tested.clear();
    try {
        Q_Pom->Close();
        Q_Pom->SetSQL(memSQL->toPlainText());
        Q_Pom->Open();
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
        return false;
    }
    m_testModel->SetQuery(Q_Pom);
    m_testModel->Reset();
    dbgTest->setModel(m_testModel);
    // Each width comes from DefaultColumnWidth by field name, kind and size, and the same width is
    // kept in m_tested for Generate.
    for (int i = 0; i < Q_Pom->FieldCount(); ++i) {
        db::Field &f = Q_Pom->Fields(i);
        const int width = genercol::DefaultColumnWidth(f.FieldName(), f.Kind(), f.Size());
        dbgTest->setColumnWidth(i, width);
        m_tested << genercol::ResultField{f.FieldName(), width};
    }
    return true;
}

void TF_GenerCol::mnuDeDefineClick()
{
    // Nothing tested yet: the SQL is tested first, so its fields are known.
    if (m_tested.isEmpty() && !mnuTestSQLClick())
        return;
    // The tested field names and the editor's lines go to ExpandStar; its lines, joined with line
    // breaks, replace the editor text.
    QStringList names;
    for (const genercol::ResultField &f : m_tested)
        names << f.name;
    memSQL->setPlainText(genercol::ExpandStar(memSQL->toPlainText().split(u'\n'), names).join(u'\n'));
}

void TF_GenerCol::mnuGenerColsClick()
{
    // The same test-first rule as the star expansion applies; a failing test stops generation.
    if (m_tested.isEmpty() && !mnuTestSQLClick())
        return;
    genercol::Grid grid = GridOf();
    genercol::GenerateOptions o;
    o.viewGid = ViewGid;
    o.tab = m_tab;
    // A checked box keeps existing column rows. The view's roles are taken from stgView as
    // currently edited, not as stored.
    o.keepExisting = cbxRewrite->isChecked();
    o.vieSel = ViewValue(QStringLiteral("vie_sel"));
    o.vieIns = ViewValue(QStringLiteral("vie_ins"));
    o.vieUpd = ViewValue(QStringLiteral("vie_upd"));
    // Generate changes the grid copy in place from the editor's parsed select list and the tested
    // fields; ShowGrid writes the copy back.
    genercol::Generate(grid, genercol::ParseSelectList(memSQL->toPlainText()), m_tested, o);
    ShowGrid(grid);
    Modified = true;
}

void TF_GenerCol::mnuRoleClick()
{
    genercol::Grid grid = GridOf();
    // Merging roles does not set Modified, so a tab switch afterwards reloads and drops the merge.
    genercol::MergeViewRoles(grid, ViewValue(QStringLiteral("vie_sel")), ViewValue(QStringLiteral("vie_ins")), ViewValue(QStringLiteral("vie_upd")));
    ShowGrid(grid);
}

void TF_GenerCol::mnuLoadDFMClick()
{
    // Form import works only on the detail tab.
    if (m_tab != 1) {
        kv::ShowInformation(U("Je třeba přepnout na detail."));
        return;
    }
    // FormFileOf looks for the file from the folder and vie_tit. An empty result falls back to an
    // open-file dialog starting in that folder.
    const QString folder = FormFolder.isEmpty() ? QDir::currentPath() : FormFolder;
    QString fileName = genercol::FormFileOf(folder, ViewValue(QStringLiteral("vie_tit")));
    if (fileName.isEmpty()) {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(folder);
        if (kv::ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        fileName = dialog.selectedFiles().first();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        kv::ShowError(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    // Form files are read as Windows-1250 text.
    const QString text = kv::fromWin1250(bytes);
    genercol::Grid grid = GridOf();
    const genercol::ImportResult result = genercol::ImportForm(grid, genercol::ParseFormText(text));
    ShowGrid(grid);
    Modified = true;
    // Sizes found in the form go into stgView only when present, and reach the database with the
    // next save.
    if (!result.viewWidth.isEmpty())
        SetViewValue(QStringLiteral("vie_wdt"), result.viewWidth);
    if (!result.viewHeight.isEmpty())
        SetViewValue(QStringLiteral("vie_hgt"), result.viewHeight);
    for (const QString &m : result.messages)
        kv::ShowInformation(m);
    // Decorations are written at once, through a transaction of their own apart from the save, and
    // only when the import found a design gid. A failure shows the error and skips the final
    // message.
    if (result.designGid && !result.decorations.isEmpty()) {
        db::Transaction tr(database());
        const QString failed = genercol::WriteDecorations(tr, *result.designGid, StrToIntDefTrim(ViewGid, 0), result.decorations);
        if (!failed.isEmpty()) {
            kv::ShowError(failed);
            return;
        }
    }
    kv::ShowInformation(QStringLiteral("Hotovo."));
}

bool TF_GenerCol::mnuSaveClick()
{
    // The test query is closed and the reading transaction is committed, with any error ignored,
    // before writing. m_tested is cleared, so a later generation tests again.
    dbgTest->setModel(nullptr);
    m_testModel->SetQuery(nullptr);
    Q_Pom->Close();
    try {
        if (m_read->Active())
            m_read->Commit();
    } catch (const db::DbError &) {
    }
    m_tested.clear();
    QStringList viewNames, viewValues;
    for (int c = 0; c < stgView->columnCount(); ++c) {
        viewNames << stgView->horizontalHeaderItem(c)->text();
        viewValues << (stgView->item(0, c) ? stgView->item(0, c)->text() : QString());
    }
    // Line breaks in the stored SQL become CR LF.
    const QString sql = memSQL->toPlainText().split(u'\n').join(QStringLiteral("\r\n"));
    // RunStatements runs every statement in the one transaction and returns the error text, which
    // is empty on success.
    const QList<genercol::Statement> statements = genercol::SaveStatements(viewNames, viewValues, ViewGid, GridOf(), m_tab, sql);
    db::Transaction tr(database());
    const QString failed = genercol::RunStatements(tr, statements);
    if (!failed.isEmpty()) {
        // On failure the window stays open and Modified stays set.
        Modified = true;
        kv::ShowError(failed);
        return false;
    }
    Modified = false;
    kv::ShowInformation(U("Změny uloženy."));
    // The log is asked for only after the data is saved, and is written in Windows-1250 with CR
    // LF. A failing file only shows an error; the save stands.
    if (LogSave) {
        QStringList lines;
        for (const genercol::Statement &st : statements)
            lines << st.logLine;
        const QString name = kv::InputBox(U("Uložit do logu"), QStringLiteral("Soubor:"), QStringLiteral("log.sql"));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(kv::toWin1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        else
            kv::ShowError(file.errorString());
    }
    // The window closes only after a successful save.
    close();
    return true;
}

bool TF_GenerCol::mnuSaveLogClick()
{
    // LogSave is raised for this one save and lowered whatever the result.
    LogSave = true;
    const bool saved = mnuSaveClick();
    LogSave = false;
    return saved;
}
