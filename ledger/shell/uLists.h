#pragma once
// The six lists of the main window, each described once: its headers, where its column widths
// are kept, its statement and how a row of the statement becomes the cells of a list row. One
// loader (T_frmMain::LoadList) runs any of them. Also the statement of the update history that
// the main window's "Poslední aktualizace ..." lists.
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Query;
}

// The columns of the non-cash document list, in their order.
enum class NonCashColumn { Date, Description, Partner, Note, Gid, Count };

// The non-cash documents of a unit, newest first.
QString NonCashListSql(int unitId);

// The blocks of s_updates: date, number and description, by number (highest first), then by
// date (latest first).
QString UpdateHistorySql();

struct ListDescription {
    QStringList headers;   // untranslated; an empty header is a hidden column
    QString widthPrefix;   // [GridSettings] key prefix of the stored widths
    int storedWidths = 0;  // how many widths are stored
    int hiddenFrom = 0;    // the first hidden column
    // The grid is emptied and given its headers before the statement runs (a list that cannot
    // be read then shows none); the document list keeps the old rows until its statement runs.
    bool prepareBeforeOpen = true;
    // A month list: afterwards the year captions and the period tab follow the current month.
    bool followsPeriod = false;
    int colorTab = 0;      // the module tab whose colours the list takes
    QString sql;
    // Binds the query's fields once, and gives the reader that writes the current row's cells
    // into a list it sizes (the loader passes the same list for every row, so a row costs no
    // list of its own).
    std::function<std::function<void(QStringList &cells)>(db::Query &query)> rowReader;
};

// The description of the list of a module tab (0 to 5) in the current context.
ListDescription ListOfModuleTab(int moduleTab);
