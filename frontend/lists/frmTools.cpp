// The search, filter and sort dialog and its templates.
#include "frmTools.h"

#include "frmToolsNew.h"
#include "ui_frmTools.h"
#include "uListSql.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

namespace {

// The operators in combo order. The operator is taken from this table by combo index, because the
// combo shows items 6 to 8 translated. Index 6 is the default for string fields.
const char *const kOperators[] = {"=", ">", "<", ">=", "<=", "<>", "ZAČ", "OBS", "KON"};

// The prefixes of the generated editors' names; the editors are found and freed by them.
const char *const kGeneratedPrefixes[] = {"Label", "Check", "Combo", "Edit"};

// Matching is by prefix alone: any direct child of the conditions page whose name starts with one
// of the prefixes is treated as generated and deleted on the next showing.
bool isGenerated(const QObject *o)
{
    for (const char *prefix : kGeneratedPrefixes)
        if (o->objectName().startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// A gid of the logged-in user as a parameter: the number, or null when nobody is logged in.
void bindGid(db::Param &p, const QString &gid)
{
    // Whitespace is trimmed first, so " 42 " binds 42, while a text that is not a number binds
    // null.
    bool ok = false;
    const qint64 value = gid.trimmed().toLongLong(&ok);
    if (ok)
        p.SetInteger(value);
    else
        p.Clear();
}

} // namespace

// Creates the instance recorded in _frmTools, which Instance returns from then on. The queries
// take DM's attachment when DM already exists; otherwise attachDatabase fills it in before the
// first read or write.
T_frmTools::T_frmTools(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmTools)
{
    // The fixed controls come from the form (frmTools.ui); the condition editors are generated at
    // every showing.
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmTools"));
    _frmTools = this;
    pgcTools = ui->pgcTools;
    tshConditions = ui->tshConditions;
    tshPattern = ui->tshPattern;
    tshSort = ui->tshSort;
    scbConditions = ui->scbConditions;
    scbConditionsContents = ui->scbConditionsContents;
    NonVisibleComboPodm = ui->NonVisibleComboPodm;
    NonVisibleCheckBox = ui->NonVisibleCheckBox;
    sqlMemo = ui->sqlMemo;
    clxConditions = ui->clxConditions;
    dbgFilters = ui->dbgFilters;
    lsbItems = ui->lsbItems;
    btnIn = ui->btnIn;
    btnOut = ui->btnOut;
    lbxOrders = ui->lbxOrders;
    imgArrow = ui->imgArrow;
    pnlTools = ui->pnlTools;
    btnOK = ui->btnOK;
    btnNew = ui->btnNew;
    btnSave = ui->btnSave;
    btnCancel = ui->btnCancel;
    // Delete in the template grid removes the selected template (eventFilter).
    dbgFilters->installEventFilter(this);

    TR_Filters = new db::Transaction(DM ? DM->IBDB : nullptr, this);
    Q_Filters = new db::Query(DM ? DM->IBDB : nullptr, TR_Filters, this);
    QU_Filters = new db::Query(DM ? DM->IBDB : nullptr, TR_Filters, this);

    connect(btnOK, &QPushButton::clicked, this, &T_frmTools::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &T_frmTools::btnCancelClick);
    connect(btnNew, &QPushButton::clicked, this, &T_frmTools::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &T_frmTools::btnSaveClick);
    connect(btnIn, &QPushButton::clicked, this, &T_frmTools::btnInClick);
    connect(btnOut, &QPushButton::clicked, this, &T_frmTools::btnOutClick);
    connect(lsbItems, &QListWidget::itemDoubleClicked, this, &T_frmTools::btnInClick);
    connect(lbxOrders, &QListWidget::itemDoubleClicked, this, &T_frmTools::btnOutClick);
    connect(pgcTools, &QTabWidget::currentChanged, this, &T_frmTools::PageChanged);
    // Captions are translated once, after the form's widgets exist.
    FormCreate();
}

T_frmTools::~T_frmTools()
{
    if (_frmTools == this)
        _frmTools = nullptr;
    delete ui;
}

T_frmTools *T_frmTools::Instance()
{
    // The dialog is created without a parent on first need, and later calls return the same dialog
    // while _frmTools is set.
    return _frmTools ? _frmTools : new T_frmTools();
}

void T_frmTools::FormCreate()
{
    ToolsAccepted = false;
    pgcTools->setTabText(0, Translate(QStringLiteral("Podmínky")));
    pgcTools->setTabText(1, Translate(QStringLiteral("Šablony")));
    pgcTools->setTabText(2, Translate(QStringLiteral("Třídění")));
    // Only items 6 to 8 are word operators that need translating; the symbols stay as they are.
    // The items are renamed in place, so an item's index still selects its kOperators entry.
    for (int i = 6; i < 9; ++i)
        NonVisibleComboPodm->setItemText(i, Translate(QString::fromUtf8(kOperators[i])));
    // Item 0 of clxConditions is the case-sensitivity option that btnOKClick passes to
    // SearchConditions.
    clxConditions->item(0)->setText(Translate(QStringLiteral("Rozlišovat velká a malá písmena")));
    dbgFilters->setHorizontalHeaderLabels({Translate(QStringLiteral("Název šablony"))});
    btnOK->setText(QStringLiteral("&OK"));
    // The '&' marks the mnemonic letter of each button.
    btnNew->setText(u'&' + Translate(QStringLiteral("Aktivní ...")));
    btnSave->setText(u'&' + Translate(QStringLiteral("Upravit ...")));
    btnCancel->setText(u'&' + Translate(QStringLiteral("Zpět")));
}

void T_frmTools::attachDatabase()
{
    // The dialog outlives no data module, but it may be created before the one it serves.
    if (DM && TR_Filters->DefaultDatabase() != DM->IBDB) {
        TR_Filters->SetDefaultDatabase(DM->IBDB);
        Q_Filters->SetDatabase(DM->IBDB);
        QU_Filters->SetDatabase(DM->IBDB);
    }
}

void T_frmTools::ShowPage(QWidget *page)
{
    for (int i = 0; i < pgcTools->count(); ++i)
        pgcTools->setTabVisible(i, pgcTools->widget(i) == page);
    // PageChanged is also called directly, because setCurrentWidget emits currentChanged only when
    // the page actually changes.
    pgcTools->setCurrentWidget(page);
    PageChanged();
}

void T_frmTools::PageChanged()
{
    const bool templates = pgcTools->currentWidget() == tshPattern;
    // The template buttons belong to the template page only.
    btnNew->setVisible(templates);
    btnSave->setVisible(templates);
}

void T_frmTools::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every show first rebuilds the editors (FormShow) and then reloads the templates
    // (FormActivate); both clear WhereText.
    FormShow();
    FormActivate();
}

void T_frmTools::freeGeneratedEditors()
{
    // Only direct children are visited, so the widgets inside the generated editors are not
    // checked on their own.
    for (QWidget *w : scbConditionsContents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (isGenerated(w))
            delete w;
}

void T_frmTools::FormShow()
{
    WhereText.clear();
    freeGeneratedEditors();
    lsbItems->clear();
    lbxOrders->clear();
    // The search dialog is recognised by its translated title. It gets no NOT check box and no
    // operator combo, only the editors.
    const bool withOperators = windowTitle() != Translate(QStringLiteral("Hledání položek"));
    const QFont font = NonVisibleComboPodm->font();
    int row = 0;
    QWidget *previous = nullptr;
    // The row's widgets are placed once all exist: each column of the page is as wide as its
    // widest widget, so no operator is cut and no editor runs out of the dialog.
    struct RowWidgets {
        int top;
        QLabel *label;
        QCheckBox *check;
        QComboBox *combo;
        QLineEdit *edit;
    };
    QList<RowWidgets> placed;
    // number is the index into Columns and also names the row's widgets (Label3, Combo3, Edit3).
    // Skipped columns leave gaps in the numbers, which is why btnOKClick pairs widgets by number
    // and not by row.
    for (int number = 0; number < Columns.size(); ++number) {
        const meta::DnColumn &c = Columns[number];
        // The dialog offers what the role grants exactly, not what the grid merely shows.
        if (!HasRole(c.col_sel))
            continue;
        // Rows are 22 pixels apart, and row counts placed columns only: the third offered column
        // sits at top 44.
        const int top = row * 22;
        auto *label = new QLabel(c.col_tit, scbConditionsContents);
        label->setObjectName(QStringLiteral("Label%1").arg(number));
        QFont underlined = font;
        underlined.setUnderline(true);
        label->setFont(underlined);
        label->setCursor(Qt::PointingHandCursor);
        label->show();
        QList<QWidget *> tabOrder;
        QCheckBox *check = nullptr;
        QComboBox *combo = nullptr;
        if (withOperators) {
            // The check box and combo copy the hidden template controls, so their caption and
            // operator items come from the form and from FormCreate's translations.
            check = new QCheckBox(NonVisibleCheckBox->text(), scbConditionsContents);
            check->setObjectName(QStringLiteral("Check%1").arg(number));
            check->setLayoutDirection(NonVisibleCheckBox->layoutDirection());
            check->setFont(font);
            check->setToolTip(QStringLiteral("NOT"));
            check->show();
            combo = new QComboBox(scbConditionsContents);
            combo->setObjectName(QStringLiteral("Combo%1").arg(number));
            for (int i = 0; i < NonVisibleComboPodm->count(); ++i)
                combo->addItem(NonVisibleComboPodm->itemText(i));
            combo->setMaxVisibleItems(9);
            combo->setFont(font);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // Columns and Data's fields are paired by index. A string field starts at operator
            // index 6, and any other field starts at "=" (index 0).
            const bool text = Data && number < Data->FieldCount() && Data->Fields(number).Kind() == db::FieldKind::String;
            combo->setCurrentIndex(text ? 6 : 0);
            combo->show();
            tabOrder << check << combo;
        }
        QLineEdit *edit;
        const QString kind = c.col_var.trimmed();
        // col_var selects the editor: DAT gives a date edit, INT a calculator edit and anything
        // else a plain line edit. btnOKClick later tells the kind apart by the editor's class.
        if (kind == QStringLiteral("DAT"))
            edit = new kv::DateEdit(scbConditionsContents);
        else if (kind == QStringLiteral("INT"))
            edit = new kv::CalcEdit(scbConditionsContents);
        else
            edit = new QLineEdit(scbConditionsContents);
        edit->setObjectName(QStringLiteral("Edit%1").arg(number));
        // The tool tip holds the column name, and btnOKClick reads it back as the condition's
        // column.
        edit->setToolTip(c.col_col);
        edit->setFont(font);
        // The editor is the column width plus 8, at most 230: col_wdt 80 gives 88, and 300 gives
        // 230.
        edit->setFixedWidth(std::min(c.col_wdt + 8, 230));
        // The remembered value is looked up by " tab.col " with one space on either side.
        edit->setText(GetStrWhereValue(QStringLiteral(" %1.%2 ").arg(c.col_tab, c.col_col)));
        edit->show();
        tabOrder << edit;
        // Tab order runs through check box, combo and editor, row after row, across all rows.
        for (QWidget *w : tabOrder) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
        placed.append({top, label, check, combo, edit});
        lsbItems->addItem(c.col_tit);
        ++row;
    }
    // The label column is at least 100 wide; each other column is as wide as its widest widget.
    int labelWidth = 100, checkWidth = 0, comboWidth = 0, editWidth = 0;
    for (const RowWidgets &r : placed) {
        labelWidth = std::max(labelWidth, r.label->sizeHint().width());
        if (r.check)
            checkWidth = std::max(checkWidth, r.check->sizeHint().width());
        if (r.combo)
            comboWidth = std::max(comboWidth, r.combo->sizeHint().width());
        editWidth = std::max(editWidth, r.edit->width());
    }
    // The columns are laid out left to right with fixed gaps. For example, label 120, check 30 and
    // combo 60 put the check at 140, the combo at 172 and the editors at 238. Without operators,
    // the editors sit where the check box would be.
    const int checkLeft = 10 + labelWidth + 10;
    const int comboLeft = checkLeft + checkWidth + 2;
    const int editLeft = withOperators ? comboLeft + comboWidth + 6 : checkLeft;
    for (const RowWidgets &r : placed) {
        r.label->move(10, r.top + 14);
        if (r.check) {
            r.check->move(checkLeft, r.top + 12);
            r.combo->setFixedWidth(comboWidth);
            r.combo->move(comboLeft, r.top + 10);
        }
        r.edit->move(editLeft, r.top + 10);
    }
    const int contentWidth = editLeft + editWidth + 10;
    // The dialog widens rather than hide its editors behind a scroll bar (its margins, the
    // page's frame and a vertical scroll bar beside the rows).
    const int wanted = contentWidth + 48;
    // The dialog only grows: content 500 wants a width of 548.
    if (width() < wanted)
        resize(wanted, height());
    // The contents are at least as wide as the viewport and at least 430, and as tall as all rows
    // plus 40; five rows give 150.
    scbConditionsContents->resize(std::max({scbConditions->viewport()->width(), contentWidth, 430}), row * 22 + 40);
    if (pgcTools->currentWidget() == tshPattern)
        dbgFilters->setFocus();
}

QString T_frmTools::GetStrWhereValue(const QString &columnReference) const
{
    // The remembered condition text (sqlMemo) is never filled; a column it does not name has
    // no value.
    const QString remembered = sqlMemo->toPlainText();
    const qsizetype at = remembered.indexOf(columnReference);
    if (remembered.isEmpty() || at < 0)
        return {};
    // The value is the text between the first pair of quotes after the reference: for " T.A " in
    // "T.A = 'abc'" it is abc. A missing closing quote gives an empty value.
    const qsizetype start = remembered.indexOf(u'\'', at);
    const qsizetype end = start < 0 ? -1 : remembered.indexOf(u'\'', start + 1);
    return end < 0 ? QString() : remembered.mid(start + 1, end - start - 1);
}

void T_frmTools::FormActivate()
{
    WhereText.clear();
    OrderText.clear();
    readFilters();
}

void T_frmTools::readFilters(int selectGid)
{
    // The database is attached before every read, since DM may appear only after construction.
    attachDatabase();
    // Kind "X" of every view, the view's shared ("G") ones and the user's own; primary ("2")
    // first.
    Q_Filters->Close();
    Q_Filters->SetSQL(QStringLiteral("select * from dn_filters where fil_typ='X' or (fil_vie_gid = :vie and fil_typ = 'G')"
                                     " or (fil_vie_gid = :vie_own and fil_usr_uid = :usr) order by fil_sta desc"));
    Filters.clear();
    try {
        // vie and vie_own both bind the same ViewGid. usr binds null when UserGid is not a number,
        // and in SQL a comparison with null never matches, so no owned templates are returned.
        Q_Filters->ParamByName(QStringLiteral("vie")).SetInteger(ViewGid);
        Q_Filters->ParamByName(QStringLiteral("vie_own")).SetInteger(ViewGid);
        bindGid(Q_Filters->ParamByName(QStringLiteral("usr")), UserGid);
        Q_Filters->Open();
        Filters = meta::ReadRows(*Q_Filters, meta::ReadFilter);
        Q_Filters->Close();
    } catch (const db::DbError &e) {
        kv::ShowError(QString::fromUtf8(e.what()));
    }
    dbgFilters->setRowCount(int(Filters.size()));
    int select = 0;
    // selectGid chooses the row to select after a reload; when no template matches, the first row
    // is selected.
    for (int i = 0; i < Filters.size(); ++i) {
        dbgFilters->setItem(i, 0, new QTableWidgetItem(Filters[i].fil_nam));
        if (Filters[i].fil_gid == selectGid)
            select = i;
    }
    if (!Filters.isEmpty())
        dbgFilters->selectRow(select);
}

int T_frmTools::currentFilter() const
{
    // Returns -1 when there are no templates. A current row out of range falls back to the first
    // template.
    if (Filters.isEmpty())
        return -1;
    const int row = dbgFilters->currentRow();
    return row >= 0 && row < Filters.size() ? row : 0;
}

void T_frmTools::btnOKClick()
{
    // The result depends on the shown page: templates set both texts, conditions only WhereText,
    // and sorting only OrderText. The other text stays empty.
    WhereText.clear();
    OrderText.clear();
    QWidget *page = pgcTools->currentWidget();
    if (page == tshPattern) {
        const int i = currentFilter();
        if (i >= 0) {
            WhereText = listsql::TemplateTextFromStored(Filters[i].fil_fil);
            OrderText = listsql::TemplateTextFromStored(Filters[i].fil_sor);
        }
    } else if (page == tshConditions) {
        QList<listsql::ConditionRow> rows;
        // Rows are found through their Edit editors; the number after "Edit" finds the Combo and
        // Check of the same row.
        for (QWidget *w : scbConditionsContents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->objectName().startsWith(QLatin1String("Edit")))
                continue;
            const QString number = w->objectName().mid(4);
            listsql::ConditionRow row;
            row.column = w->toolTip();
            row.kind = qobject_cast<kv::DateEdit *>(w)   ? listsql::EditorKind::Date
                       : qobject_cast<kv::CalcEdit *>(w) ? listsql::EditorKind::Calculator
                                                         : listsql::EditorKind::Plain;
            row.value = static_cast<QLineEdit *>(w)->text();
            auto *combo = scbConditionsContents->findChild<QComboBox *>(QStringLiteral("Combo") + number);
            auto *check = scbConditionsContents->findChild<QCheckBox *>(QStringLiteral("Check") + number);
            // Without operators (the plain search) a text starts with the value, anything else
            // equals it.
            // The rules compare the operator untranslated. Without operators (the plain search)
            // a text starts with the value and anything else equals it.
            row.op = combo ? QString::fromUtf8(kOperators[std::clamp(combo->currentIndex(), 0, 8)])
                           : (row.kind == listsql::EditorKind::Plain ? QStringLiteral("ZAČ") : QStringLiteral("="));
            // Without a check box (the plain search), a row is never negated.
            row.negate = check && check->isChecked();
            rows << row;
        }
        const listsql::ConditionResult r =
            listsql::SearchConditions(rows, clxConditions->item(0)->checkState() == Qt::Checked);
        // An invalid condition shows SearchConditions' message and leaves the dialog open for
        // correction.
        if (!r.ok) {
            kv::ShowError(r.message);
            return;
        }
        WhereText = r.condition;
    } else if (page == tshSort) {
        QList<listsql::SortItem> items;
        // Each item's title and check state go to SortOrder in the order of lbxOrders.
        for (int i = 0; i < lbxOrders->count(); ++i)
            items << listsql::SortItem{lbxOrders->item(i)->text(), lbxOrders->item(i)->checkState() == Qt::Checked};
        OrderText = listsql::SortOrder(items, listsql::ListColumnsOf(Columns));
    }
    ToolsAccepted = true;
    accept();
}

void T_frmTools::btnCancelClick()
{
    ToolsAccepted = false;
    reject();
}

void T_frmTools::btnInClick()
{
    QListWidgetItem *item = lsbItems->currentItem();
    if (!item)
        return;
    // Moving a column makes a checkable copy in the order list and deletes the original, so each
    // column is in only one list. btnOutClick returns a plain item.
    auto *moved = new QListWidgetItem(item->text());
    moved->setFlags(moved->flags() | Qt::ItemIsUserCheckable);
    moved->setCheckState(Qt::Unchecked);
    lbxOrders->addItem(moved);
    delete item;
}

void T_frmTools::btnOutClick()
{
    QListWidgetItem *item = lbxOrders->currentItem();
    if (!item)
        return;
    lsbItems->addItem(item->text());
    delete item;
}

// Runs one statement and commits at once, so each template change is a transaction of its own. On
// failure it rolls back, shows the error and returns false; a failing rollback is ignored so that
// the first error is the one shown.
bool T_frmTools::writeFilter(const std::function<void(db::Query &)> &bind, const QString &sql)
{
    attachDatabase();
    try {
        QU_Filters->Close();
        QU_Filters->SetSQL(sql);
        bind(*QU_Filters);
        QU_Filters->ExecSQL();
        TR_Filters->Commit();
        return true;
    } catch (const db::DbError &e) {
        try {
            if (TR_Filters->Active())
                TR_Filters->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(QString::fromUtf8(e.what()));
        return false;
    }
}

void T_frmTools::btnNewClick()
{
    // The template dialog starts as private, not primary, with a default name. Nothing is written
    // unless the user saves it there.
    T_frmToolsNew *dialog = T_frmToolsNew::Instance();
    dialog->cbxPrivate->setChecked(true);
    dialog->cbxPrivate->setEnabled(true);
    dialog->cbxCurrent->setChecked(false);
    dialog->cbxCurrent->setEnabled(true);
    dialog->edtTemplate->setText(QStringLiteral("Nepojmenovaná"));
    kv::ShowModal(*dialog);
    if (!dialog->TemplateSaved)
        return;
    // A new template is the user's own (an empty kind) and not primary.
    const QString name = dialog->edtTemplate->text();
    // The condition is converted to its stored form; the order is stored as typed.
    const QString condition = listsql::TemplateTextToStored(dialog->edtWhere->toPlainText());
    const QString order = dialog->edtOrder->text();
    writeFilter(
        [&](db::Query &q) {
            q.ParamByName(QStringLiteral("vie")).SetInteger(ViewGid);
            bindGid(q.ParamByName(QStringLiteral("usr")), UserGid);
            q.ParamByName(QStringLiteral("nam")).SetString(name);
            q.ParamByName(QStringLiteral("fil")).SetString(condition);
            q.ParamByName(QStringLiteral("sor")).SetString(order);
        },
        QStringLiteral("insert into dn_filters (fil_vie_gid, fil_usr_uid, fil_nam, fil_typ, fil_fil, fil_sor, fil_sta) "
                       "values (:vie, :usr, :nam, '', :fil, :sor, '1')"));
    // The list is reloaded and the first template selected.
    readFilters();
}

void T_frmTools::btnSaveClick()
{
    const int i = currentFilter();
    if (i < 0)
        return;
    // A copy, because readFilters replaces Filters before this method ends.
    const meta::DnFilter edited = Filters[i];
    T_frmToolsNew *dialog = T_frmToolsNew::Instance();
    dialog->edtWhere->setPlainText(listsql::TemplateTextFromStored(edited.fil_fil));
    dialog->edtOrder->setText(edited.fil_sor);
    dialog->edtTemplate->setText(edited.fil_nam);
    // Kinds G and X count as shared; any other kind is treated as private.
    const bool shared = edited.fil_typ == QStringLiteral("G") || edited.fil_typ == QStringLiteral("X");
    dialog->cbxPrivate->setChecked(!shared);
    dialog->cbxCurrent->setChecked(edited.fil_sta == QStringLiteral("2"));
    // A shared template cannot be made private again.
    dialog->cbxPrivate->setEnabled(!shared);
    dialog->cbxCurrent->setEnabled(!shared);
    kv::ShowModal(*dialog);
    if (!dialog->TemplateSaved)
        return;

    // Editing makes every private template of the list ordinary first.
    for (const meta::DnFilter &f : Filters) {
        if (f.fil_typ != QStringLiteral("P"))
            continue;
        const int gid = f.fil_gid;
        if (!writeFilter([gid](db::Query &q) { q.ParamByName(QStringLiteral("gid")).SetInteger(gid); },
                         QStringLiteral("update dn_filters set fil_sta = '1' where fil_gid = :gid")))
            break;
    }
    // The new kind is derived from the old kind and the private check box.
    const QString kind = listsql::EditedTemplateKind(edited.fil_typ, dialog->cbxPrivate->isChecked());
    const QString name = dialog->edtTemplate->text();
    const QString condition = listsql::TemplateTextToStored(dialog->edtWhere->toPlainText());
    const QString order = dialog->edtOrder->text();
    // fil_sta is written only when primary is checked. Unchecking it leaves the stored value,
    // unless the loop above has already reset it.
    const bool primary = dialog->cbxCurrent->isChecked();
    writeFilter(
        [&](db::Query &q) {
            q.ParamByName(QStringLiteral("nam")).SetString(name);
            q.ParamByName(QStringLiteral("typ")).SetString(kind);
            q.ParamByName(QStringLiteral("sor")).SetString(order);
            q.ParamByName(QStringLiteral("fil")).SetString(condition);
            q.ParamByName(QStringLiteral("gid")).SetInteger(edited.fil_gid);
        },
        QStringLiteral("update dn_filters set fil_nam = :nam, fil_typ = :typ, fil_sor = :sor, fil_fil = :fil")
            + (primary ? QStringLiteral(", fil_sta = '2'") : QString()) + QStringLiteral(" where fil_gid = :gid"));
    // The reload selects the edited template again.
    readFilters(edited.fil_gid);
}

void T_frmTools::DeleteTemplate()
{
    const int i = currentFilter();
    if (i < 0)
        return;
    const meta::DnFilter f = Filters[i];
    // Only the owner may delete: the owner's gid is compared, as text, with the trimmed UserGid.
    if (QString::number(f.fil_usr_uid) != UserGid.trimmed()) {
        kv::ShowWarning(Translate(QStringLiteral("Smazat lze jen šablonu, kterou jste uložili.")));
        return;
    }
    if (kv::Confirm(Translate(QStringLiteral("Smazat šablonu")) + QStringLiteral(" \"") + f.fil_nam + QStringLiteral("\"?"))
        != kv::Button::Yes)
        return;
    writeFilter([&](db::Query &q) { q.ParamByName(QStringLiteral("gid")).SetInteger(f.fil_gid); },
                QStringLiteral("delete from dn_filters where fil_gid = :gid"));
    readFilters();
}

bool T_frmTools::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the template grid removes the selected template and is consumed here.
    if (watched == dbgFilters && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        DeleteTemplate();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
