#pragma once
// The column generator: the developer's tool for the metadata of one view. It edits the view's
// dn_views row and its list or detail SELECT, generates the dn_columns rows of the tab from the
// tested SELECT, merges the view's roles into them, imports a detail layout from a form text
// file and saves everything (optionally writing the statements to a log file).
//
// A form action (group 2) shows it with the view's gid as the first ';' item of its "Hint".
// The rules are plain data in uGenerCol.h; a save runs in a transaction of its own, all or
// nothing: on an error the window stays open and modified.
#include "frontend/designer/uGenerCol.h"

#include "platform/db/Database.h"

#include <QDialog>

class QCheckBox;
class QMenuBar;
class QPlainTextEdit;
class QTabBar;
class QTableView;
class QTableWidget;
class TListModel;

class TF_GenerCol;
inline TF_GenerCol *F_GenerCol = nullptr;

class TF_GenerCol : public QDialog {
    Q_OBJECT
public:
    // database: the one the window works on; nullptr: the data module's (DM->IBDB).
    explicit TF_GenerCol(QWidget *parent = nullptr, db::Database *database = nullptr);
    ~TF_GenerCol() override;

    QMenuBar *MainMenu;
    QTabBar *tbcMain;
    QPlainTextEdit *memSQL;
    QTableView *dbgTest;
    QTableWidget *stgProperties;
    QTableWidget *stgView;
    QCheckBox *cbxRewrite;

    QString ViewGid;
    bool Modified = false;
    bool LogSave = false;
    // The folder the form files are looked up in ("Detaily" below it); the current one unless set.
    QString FormFolder;

    void FormActivate();
    void LoadTab(int tab);
    bool mnuTestSQLClick();
    void mnuDeDefineClick();
    void mnuGenerColsClick();
    void mnuRoleClick();
    void mnuLoadDFMClick();
    // True when saved (the window then closes).
    bool mnuSaveClick();
    bool mnuSaveLogClick();

    // The grid as plain data and back.
    genercol::Grid GridOf() const;
    void ShowGrid(const genercol::Grid &grid);
    QString ViewValue(const QString &name) const;
    void SetViewValue(const QString &name, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override; // closed: the next showing activates again

private:
    db::Database *database() const;
    void tabChanged(int tab);

    db::Database *m_database;
    db::Transaction *m_read;
    db::Query *Q_Pom;
    TListModel *m_testModel;
    QList<genercol::ResultField> m_tested;
    int m_tab = 0;
    bool m_activated = false;
};
