#pragma once
// What the generic code-list window is given to show one table: its caption and the parts of
// its list (the select, the filter part, the order, the columns, the look-up columns, the column
// prefix of the table's fields, and the table's name in the hint), and whether it may be edited.
//
// The lists of the main window's menu "Číselníky" and of the record windows' F1 keys are built
// here, so each caller only names the list it wants.
#include <QString>

#include <optional>

struct CodeListSpec {
    QString Caption;
    QString SelectSql;  // the first column is the key; every shown column has a quoted alias
    QString WhereSql;   // " where ..." or empty
    QString OrderBySql; // " order by ..."
    QString ColumnSpec; // "n:w;n:w;...", a width "-m" makes column n the key column of look-up m
    QString LookupSpec; // "m:select ...;m:select ..."
    QString ColumnPrefix;
    QString Hint; // the table
    bool Buttons = true; // false: a read-only list without the buttons
};

// The document groups (t_uckody): the menu item "Účetní kódy" and F1 in the group field of the
// document window.
CodeListSpec DocumentGroupsCodeList();

// The list of a code-list item of the menu "Číselníky" by the item's name ("mnuBanky",
// "mnuDICFU", "mnuKS", "Pokladny1", "mnuPSC", "mnuTypy", "mnuUctKody", "mnuUcty"); the unit's
// lists are those of unitId. Nothing for any other name.
std::optional<CodeListSpec> MenuCodeList(const QString &itemName, int unitId);
