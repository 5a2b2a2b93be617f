// The list page of the view window: the final list SQL and its opening, the grid columns, the
// conditions, sums and averages, the rights and the refresh that keeps the position.
#include "frmVLChild.h"

#include "uViewWindow.h"
#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNGlot.h"
#include "frontend/lists/uListModel.h"
#include "common/uRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListGrid.h"

#include <QAction>
#include <QApplication>

#include <utility>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <climits>

namespace {

// The list grid's row height for one line (18 in the window's design).
constexpr int GridRowHeight = 18;

// Rows a refresh reads past the row it left while it looks for that row's key.
constexpr int kKeySearchRows = 1000;

// A number as the sum and average messages show it: ten significant digits, general format,
// decimal comma.
QString generalNumber(double value)
{
    return QString::number(value, 'g', 10).replace(u'.', u',');
}

// A transaction's work committed when it has any; a commit that fails is rolled back.
void commitOrRollback(db::Transaction &tr)
{
    if (!tr.Active())
        return;
    try {
        tr.Commit();
    } catch (const db::DbError &) {
        try {
            tr.Rollback();
        } catch (const db::DbError &) {
        }
    }
}

} // namespace

bool T_frmVLChild::OpenList()
{
    // Two lines per row while the appearance window's "Víceřádkové mřížky" is checked; a line is
    // the design's height or the window font's, whichever is taller.
    const int line = std::max(GridRowHeight, dbgChild->fontMetrics().height() + 4);
    dbgChild->setRowHeight(MultilineGrids ? 2 * line : line);
    dbgChild->setWordWrap(MultilineGrids);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The grid keeps showing (and its model keeps reading nothing of the closed list) until the
    // new rows are there: it is neither hidden nor emptied on the way, so the screen is painted
    // once. A list that cannot be shown hides it before anything is said.
    auto hideList = [this] {
        setListVisible(false);
        DSChild->SetQuery(nullptr);
    };

    if (!m_viewLoaded) {
        hideList();
        return false;
    }
    Q_Data->SetSQL(sendable(listSqlOfUnit(listsql::UnitRestrictionForms(ListSql, TabFilterText[CurrentTab], LoginGid))));
    QString refused;
    try {
        // Only a query is run: an UPDATE stored as a list would change data at every opening.
        if (Q_Data->IsQuery())
            Q_Data->Open();
        else
            refused = listsql::NotAQueryText(Translate(View.vie_tit));
    } catch (const db::DbError &e) {
        refused = listsql::RefusedSelectionText(e.Message());
    }
    if (!refused.isEmpty()) {
        // The grid stays hidden: no record of it may be opened or deleted meanwhile.
        hideList();
        Q_Data->Close();
        ApplyRights();
        QApplication::restoreOverrideCursor();
        kv::ShowError(refused);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        edtFilter->setFocus();
        return false;
    }
    // The first screen of rows; the grid fetches the rest as it scrolls.
    Q_Data->FetchMore(TListModel::FetchBatch);
    DSChild->SetQuery(Q_Data);

    // An open notes panel shows the note as stored now; a closed one reads it when it opens.
    if (pnlHelp->height() == 100)
        LoadNote();
    else if (m_noteShown != View.vie_doc || memHelp->document()->isModified()) // laid out again only when it changed
        showNote();

    // The view's column rows are read once per window; opening the list again (a refresh, a
    // filter, a sort, a tab shown again) reads only its rows.
    auto cached = m_columnRows.constFind(View.vie_gid);
    if (cached == m_columnRows.constEnd()) {
        Q_Columns->SetSQL(QStringLiteral("select * from dn_columns where col_vie_gid = %1 and col_typ=0 order by col_ord")
                              .arg(View.vie_gid));
        try {
            Q_Columns->Open();
            cached = m_columnRows.insert(View.vie_gid, meta::ReadRows(*Q_Columns, meta::ReadColumn));
            Q_Columns->Close();
        } catch (const db::DbError &e) {
            // Without its column rows the grid cannot tell which columns the role may see: no list.
            Q_Columns->Close();
            ListColumns.clear();
            m_listBuiltFor = {};
            hideList();
            QApplication::restoreOverrideCursor();
            kv::ShowError(viewwin::DatabaseErrorText(QStringLiteral("Sloupce pohledu nelze načíst z databáze."), e.Message()));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            refuseList();
            return false;
        }
    }
    ListColumns = *cached;

    // The i-th column row describes grid column i; rows past the grid's columns are ignored. The
    // pop-up's sums, the column chooser, the titles and the widths that fit them are worked out
    // once for the view and its fields; which columns show and their widths are set again with
    // every new result (a width the user dragged gives way to the design's, as it always has).
    const int fields = DSChild->columnCount();
    const bool rebuild = m_listBuiltFor != std::pair{View.vie_gid, fields};
    if (rebuild) {
        RemovePopupItems();
        lbxColumns->clear();
        m_listTitles.clear();
        m_listWidths.clear();
    }
    for (int i = 0; i < fields; ++i) {
        const meta::DnColumn *c = i < ListColumns.size() ? &ListColumns[i] : nullptr;
        const bool visible = !c || !NoRoleAnyCase(c->col_sel);
        dbgChild->setColumnHidden(i, !visible);
        if (!rebuild)
            continue;
        m_listTitles << (c ? Translate(c->col_tit) : QString());
        if (visible)
            lbxColumns->addItem(Translate(Q_Data->Fields(i).FieldName()));
        if (c && visible && c->col_mnu == 1 && DSChild->IsNumeric(i)) {
            auto *sum = pmuMenu->addAction(Translate(QStringLiteral("Součet")) + u' ' + Translate(c->col_tit));
            sum->setObjectName(QStringLiteral("GenPopUp%1").arg(i));
            sum->setToolTip(c->col_tit);
            connect(sum, &QAction::triggered, this, [this, i] { ShowColumnSum(i); });
            auto *average = pmuMenu->addAction(Translate(QStringLiteral("Průměr")) + u' ' + Translate(c->col_tit));
            average->setObjectName(QStringLiteral("GenPopUp%1").arg(i + 100));
            average->setToolTip(c->col_tit);
            connect(average, &QAction::triggered, this, [this, i] { ShowColumnAverage(i); });
        }
    }
    m_listBuiltFor = {View.vie_gid, fields};
    if (rebuild) {
        DSChild->SetTitles(m_listTitles);
        // Widths once the titles are set: neither a title nor a date is cut.
        for (int i = 0; i < fields; ++i) {
            if (!dbgChild->isColumnHidden(i))
                SetFittingColumnWidth(dbgChild->horizontalHeader(), dbgChild->fontMetrics(), i,
                                      i < ListColumns.size() ? ListColumns[i].col_wdt : 0);
            m_listWidths << dbgChild->columnWidth(i);
        }
    } else {
        for (int i = 0; i < fields; ++i)
            if (!dbgChild->isColumnHidden(i))
                dbgChild->setColumnWidth(i, m_listWidths.value(i));
    }
    paintAccent();

    if (SearchColumn.isEmpty()) {
        if (lbxColumns->count() == 0) {
            setListVisible(false);
            QApplication::restoreOverrideCursor();
            kv::ShowWarning(Translate(QStringLiteral("Pro tuto roli nejsou přiděleny sloupce.")));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return false;
        }
        SearchColumn = lbxColumns->item(0)->text();
    }
    if (cbxColumns->text() != SearchColumn)
        cbxColumns->setText(SearchColumn);

    LoadActions(QStringLiteral("0"));
    if (dbgChild->isHidden())
        setListVisible(true);
    if (DSChild->rowCount() > 0)
        dbgChild->selectRow(0);
    ApplyRights();
    return true;
}

QString T_frmVLChild::sendable(const QString &listSql) const
{
    return listsql::ListSqlToSend(listSql, {LoginGid, UserGid}, m_limitShown, edtLimit->text());
}

QString T_frmVLChild::listSqlOfUnit(const listsql::UnitForms &forms)
{
    if (forms.unitRows.isEmpty())
        return ListSql;
    // Read on the list's own transaction, just before the list: the rows of none it finds are
    // the ones the list would show.
    db::Query none(DM->IBDB, TR_List);
    try {
        none.SetSQL(listsql::ListSqlToSend(forms.noneRows, {LoginGid, UserGid}, false, {}));
        if (!none.IsQuery())
            return ListSql;
        none.Open();
        return none.Eof() ? forms.unitRows : ListSql;
    } catch (const db::DbError &) {
        return ListSql; // the list's own opening says what the server refuses
    }
}

bool T_frmVLChild::AddWhere(const QString &condition)
{
    const listsql::FilterResult r = listsql::AddWhere(ListSql, TabFilterText[CurrentTab], condition, LoginGid);
    if (!r.accepted) {
        kv::ShowError(listsql::RefusedSelectionText());
        return false;
    }
    ListSql = r.sql;
    TabFilterText[CurrentTab] = r.inserted;
    TabUserFilter[CurrentTab] = r.userCondition;
    return true;
}

bool T_frmVLChild::AddKeyCondition(const QString &text)
{
    // The text is "=" and the value, as LoadView and the dependent tabs give it.
    QString value = text.trimmed();
    if (value.startsWith(u'='))
        value = value.mid(1);
    const listsql::KeyResult r = listsql::AddKeyCondition(ListSql, KeyColumn, value);
    if (r.accepted)
        ListSql = r.sql;
    return r.accepted;
}

void T_frmVLChild::ApplyRights()
{
    if (!m_viewLoaded) {
        for (QAction *a : {actNew, actDetail, actDelete})
            a->setEnabled(false);
        return;
    }
    actNew->setEnabled(HasRole(View.vie_ins));
    actDetail->setEnabled(HasRole(View.vie_upd));
    actDelete->setEnabled(HasRole(View.vie_del));
    const bool empty = !Q_Data->Active() || Q_Data->FetchedCount() == 0;
    if (empty) {
        actDetail->setEnabled(false);
        actDelete->setEnabled(false);
    }
}

void T_frmVLChild::ReopenList()
{
    // The list is opened again (the view's metadata was read once, when the view was loaded); a
    // list that fails stays closed.
    if (!Q_Data->Active() && !Q_Data->SQL().isEmpty()) {
        // Rows of none may have come or gone since the list was opened: a list of one unit that
        // stands as OpenList sent it chooses its statement again.
        const listsql::UnitForms forms = listsql::UnitRestrictionForms(ListSql, TabFilterText[CurrentTab], LoginGid);
        if (!forms.unitRows.isEmpty() && (Q_Data->SQL() == sendable(ListSql) || Q_Data->SQL() == sendable(forms.unitRows))) {
            const QString sql = sendable(listSqlOfUnit(forms));
            if (sql != Q_Data->SQL())
                Q_Data->SetSQL(sql);
        }
        try {
            if (Q_Data->IsQuery()) // a list statement that is no query is never run, Ctrl+R neither
                Q_Data->Open();
        } catch (const db::DbError &) {
        }
    }
    DSChild->Reset();
}

QString T_frmVLChild::currentRowKey()
{
    // The record the row stands for: the fields the detail page opens it by (vie_par).
    QString key;
    for (const QString &name : View.vie_par.split(u';', Qt::SkipEmptyParts)) {
        db::Field *f = Q_Data->FindField(name.trimmed());
        if (!f)
            return {};
        key += f->AsString() + u';';
    }
    return key;
}

QString T_frmVLChild::CommitChildWork()
{
    if (!TR_Child->Active())
        return {};
    try {
        TR_Child->Commit();
        return {};
    } catch (const db::DbError &e) {
        try {
            TR_Child->Rollback();
        } catch (const db::DbError &) {
        }
        return e.Message();
    }
}

void T_frmVLChild::actRefreshExecute()
{
    dbgChild->setUpdatesEnabled(false);
    const int rowBefore = CurrentRecNo();
    const QString keyBefore = rowBefore > 0 ? currentRowKey() : QString();
    // Resetting the model makes the grid's header forget which columns the role hides and the
    // widths the user set: both are kept across the refresh.
    QList<std::pair<bool, int>> layout;
    for (int i = 0; i < DSChild->columnCount(); ++i)
        layout.append({dbgChild->isColumnHidden(i), dbgChild->columnWidth(i)});
    DSChild->SetQuery(nullptr); // the commits close the list
    // A refresh sees what other users committed since: the data module's transaction, then the
    // list side's own, are committed; a commit that fails is rolled back.
    CommitListWork();
    commitOrRollback(*TR_List);
    ReopenList();
    if (Q_Data->Active())
        Q_Data->FetchMore(TListModel::FetchBatch);
    DSChild->SetQuery(Q_Data);
    for (int i = 0; i < layout.size() && i < DSChild->columnCount(); ++i) {
        dbgChild->setColumnHidden(i, layout[i].first);
        if (!layout[i].first)
            dbgChild->setColumnWidth(i, layout[i].second);
    }
    if (Q_Data->Active() && Q_Data->FetchedCount() > 0 && rowBefore > 0) {
        // Back to the row left: by its key among the rows up to a bounded distance past it, else
        // by its number.
        Q_Data->FetchMore(std::max(0, rowBefore + kKeySearchRows - Q_Data->FetchedCount()));
        QStringList keys;
        if (!keyBefore.isEmpty())
            for (int row = 1; row <= Q_Data->FetchedCount(); ++row) {
                Q_Data->SetRecNo(row);
                keys << currentRowKey();
            }
        else
            for (int row = 1; row <= Q_Data->FetchedCount(); ++row)
                keys << QString();
        GoToRecord(viewwin::RowToKeep(keyBefore, rowBefore, keys));
    }
    ApplyRights();
    dbgChild->setUpdatesEnabled(true);
}

bool T_frmVLChild::readRowsByKey(const QList<QVariant> &values, db::Query &rows)
{
    const QStringList keyFields = View.vie_par.split(u';', Qt::SkipEmptyParts);
    if (keyFields.isEmpty() || keyFields.size() != values.size())
        return false;
    QStringList names;
    for (const QString &name : keyFields) {
        db::Field *f = Q_Data->FindField(name.trimmed());
        if (!f)
            return false;
        names << f->FieldName();
    }
    try {
        rows.SetSQL(listsql::RowsByKeySql(listsql::ListSqlToSend(ListSql, {LoginGid, UserGid}, false, {}), names));
        rows.Prepare();
        for (int i = 0; i < values.size(); ++i)
            rows.ParamByName(QStringLiteral("k%1").arg(i)).SetValue(values[i]);
        rows.Open();
    } catch (const db::DbError &) {
        return false;
    }
    return true;
}

bool T_frmVLChild::RereadCurrentRow(const QString &keys)
{
    if (CurrentRecNo() == 0 || keys.isEmpty() || currentRowKey() != keys)
        return false;
    QList<QVariant> values; // the key as the current row holds it
    for (const QString &name : View.vie_par.split(u';', Qt::SkipEmptyParts)) {
        db::Field *f = Q_Data->FindField(name.trimmed());
        if (!f || f->IsNull())
            return false;
        values << f->Value();
    }
    db::Query row(Q_Data->DatabaseObj(), TR_Child);
    try {
        if (!readRowsByKey(values, row) || row.Eof() || row.FetchMore(1) > 0 || !Q_Data->ReplaceCurrentRow(row))
            return false;
    } catch (const db::DbError &) {
        return false;
    }
    DSChild->RowChanged(Q_Data->RecNo() - 1);
    return true;
}

void T_frmVLChild::CommitListWork()
{
    for (db::Transaction *tr : {DM->TR_Pom, TR_Child})
        commitOrRollback(*tr);
}

bool T_frmVLChild::InsertSavedRows(const QStringList &keys)
{
    if (!Q_Data->Active())
        return false;
    // Each row goes in at the current row and becomes current: the last saved stands first.
    const int at = std::max(1, CurrentRecNo());
    int current = 0;
    const QStringList keyFields = View.vie_par.split(u';', Qt::SkipEmptyParts);
    for (const QString &key : keys) {
        // The key's texts, a whole number bound as one where the list's field is an integer.
        const QStringList texts = key.split(u';');
        QList<QVariant> values;
        for (qsizetype i = 0; i < keyFields.size(); ++i) {
            const QString text = texts.value(i).trimmed();
            const db::Field *f = Q_Data->FindField(keyFields[i].trimmed());
            bool whole = false;
            const qint64 number = text.toLongLong(&whole);
            if (!f || text.isEmpty() || (f->Kind() == db::FieldKind::Integer && !whole))
                return false;
            values << (f->Kind() == db::FieldKind::Integer ? QVariant(number) : QVariant(text));
        }
        db::Query row(Q_Data->DatabaseObj(), TR_Child);
        try {
            if (!readRowsByKey(values, row))
                return false;
            if (row.Eof())
                continue; // the list's conditions leave the record out
            if (row.FetchMore(1) > 0 || !DSChild->InsertQueryRow(at, row))
                return false;
        } catch (const db::DbError &) {
            return false;
        }
        current = at;
    }
    if (current > 0)
        GoToRecord(current);
    return true;
}

void T_frmVLChild::RemoveCurrentRow()
{
    const int row = CurrentRecNo();
    if (row > 0 && DSChild->DeleteQueryRow(row) && DSChild->rowCount() > 0)
        GoToRecord(Q_Data->RecNo());
    ApplyRights();
}

QString T_frmVLChild::ListFieldValue(const QString &fieldName) const
{
    if (!Q_Data->Active() || Q_Data->FetchedCount() == 0)
        return QStringLiteral("-1");
    db::Field *f = Q_Data->FindField(fieldName);
    return f ? f->AsString() : QStringLiteral("-1");
}

int T_frmVLChild::CurrentRecNo() const
{
    if (!Q_Data->Active() || Q_Data->FetchedCount() == 0)
        return 0;
    return Q_Data->RecNo();
}

void T_frmVLChild::GoToRecord(int recNo)
{
    if (!Q_Data->Active() || Q_Data->FetchedCount() == 0)
        return;
    Q_Data->SetRecNo(std::max(1, recNo));
    DSChild->SyncFetched();
    const int row = Q_Data->RecNo() - 1;
    dbgChild->selectRow(row); // the grid's current row is the record's: gridCurrentChanged agrees
    dbgChild->scrollTo(DSChild->index(row, 0));
}

void T_frmVLChild::gridCurrentChanged()
{
    // The list's current record follows the grid.
    const QModelIndex at = dbgChild->currentIndex();
    if (at.isValid() && Q_Data->Active())
        Q_Data->SetRecNo(at.row() + 1);
}

void T_frmVLChild::walkColumn(int column, const std::function<void(const db::Field &)> &visit)
{
    // Every row of the list is read; the list returns to its first row.
    if (!Q_Data->Active() || column < 0 || column >= Q_Data->FieldCount())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Q_Data->First();
    for (; !Q_Data->Eof(); Q_Data->Next())
        visit(Q_Data->Fields(column));
    DSChild->SyncFetched();
    GoToRecord(1);
    QApplication::restoreOverrideCursor();
}

double T_frmVLChild::ColumnSum(int column, int *rows)
{
    double sum = 0;
    int count = 0;
    walkColumn(column, [&](const db::Field &f) {
        if (!f.IsNull())
            sum += f.AsFloat();
        ++count;
    });
    if (rows)
        *rows = count;
    return sum;
}

QString T_frmVLChild::ColumnTotalText(int column, bool average)
{
    if (!DSChild->IsMoney(column)) {
        int rows = 0;
        const double sum = ColumnSum(column, &rows);
        // A list without rows has no average: it shows 0 rather than a division by nothing.
        return generalNumber(!average ? sum : rows > 0 ? sum / rows : 0);
    }
    // Money is summed exactly and shown as the grid shows it.
    db::Decimal sum;
    int rows = 0;
    walkColumn(column, [&](const db::Field &f) {
        if (!f.IsNull())
            sum = sum + f.AsDecimal();
        ++rows;
    });
    if (average)
        sum = rows > 0 ? db::Decimal::divide(sum, db::Decimal::fromInt(rows), 2) : db::Decimal();
    return FormatAmount(sum.withScale(2).units());
}

void T_frmVLChild::ShowColumnSum(int column)
{
    const QString title = column < ListColumns.size() ? ListColumns[column].col_tit : QString();
    kv::ShowInformation(Translate(QStringLiteral("Součet ve sloupci")) + u' ' + Translate(title) + QStringLiteral(": ")
                        + ColumnTotalText(column, false));
}

void T_frmVLChild::ShowColumnAverage(int column)
{
    const QString title = column < ListColumns.size() ? ListColumns[column].col_tit : QString();
    kv::ShowInformation(Translate(QStringLiteral("Průměr ve sloupci")) + u' ' + Translate(title) + QStringLiteral(": ")
                        + ColumnTotalText(column, true));
}

void T_frmVLChild::RemovePopupItems()
{
    for (QAction *a : pmuMenu->actions())
        if (a->objectName().startsWith(QLatin1String("GenPopUp"))) {
            pmuMenu->removeAction(a);
            delete a;
        }
}

void T_frmVLChild::mnuCountClick()
{
    int rows = 0;
    if (Q_Data->Active()) {
        rows = Q_Data->RecordCount();
        DSChild->SyncFetched();
        GoToRecord(1);
    }
    kv::ShowInformation(Translate(QStringLiteral("Počet záznamů: ")) + QString::number(rows));
}
