#pragma once
// What the generic code-list window is given to show one table: its caption and the parts of
// its list (the select, the filter part, the order, the columns, the look-up columns, the column
// prefix of the table's fields, and the table's name in the hint).
#include <QString>

struct CodeListSpec {
    QString Caption;
    QString SelectSql;
    QString WhereSql;
    QString OrderBySql;
    QString ColumnSpec;
    QString LookupSpec;
    QString ColumnPrefix;
    QString Hint; // the table
};
