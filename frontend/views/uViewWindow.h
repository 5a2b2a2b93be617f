#pragma once
// The rules of the view window that are plain decisions, apart from its widgets: which designs
// of a start become tabs, the tab captions, which tab is shown, and the window's size. The list
// SQL itself is built by uListSql.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace viewwin {

// A window keeps state for at most this many tabs; further designs of a start are not offered.
inline constexpr int MaxTabs = 20;

// The window's fixed sizes: the side panel's width, and the width a menu item's window gets
// before its view sets its own.
inline constexpr int SidePanelWidth = 206;
inline constexpr int CreationWidth = 822;

// The designs of a start shown as tabs: the positions (in des_ord order) of the rows whose
// vie_sel passes the role test, the first MaxTabs of them.
QList<int> ShownDesigns(const QStringList &vieSel, const std::function<bool(const QString &)> &hasRole);

// The caption of a shown tab: its number from 1, ". ", "=> " for a dependent tab (a later tab
// with a des_key) and the title. The master tab (number 0) is never dependent.
QString TabCaption(int shownIndex, const QString &desKey, const QString &title);

// The icon of a tab from its design's des_ico: the picture the blob holds (a bitmap as stored,
// or any picture format Qt reads); a null icon for an empty blob or one that holds no picture.
QIcon TabIcon(const QByteArray &desIco);

// The caption of the one tab of a single view: "=>" + title for a view opened with a parameter
// (a dependent view), else "Číselník: " + title. Both texts come translated.
QString SingleViewCaption(bool withParam, const QString &title, const QString &prefixText);

// The tab a loading shows, 0-based among the shown tabs: PresetTab - 1 when a quick-create tab
// is preset, else the tab asked for. A tab beyond those shown gives the first tab; a start
// without a shown tab gives -1 (nothing may be loaded).
int TabToShow(int presetTab, int tab, int shownCount);

// The list page's size from vie_wdt and vie_hgt: 0 gives 760 x 540; while the side panel is
// shown the width is at least 842.
QSize ListWindowSize(int vieWdt, int vieHgt, bool sidePanelShown);
// The width that shows every column of the list: the window's frame and panels beside the grid
// (chrome) plus the columns' widths, never narrower than the design width.
int WidthForColumns(int designWidth, int chrome, int columnsWidth);

// The row to return to after a refresh: the row whose key equals the key of the row left (the
// nearest one to the row left when several do), else the row of the same number while the list
// still has it, else its last row; 0 for an empty list. `keys` are the keys of the first rows of
// the reloaded list, in order (the caller reads a bounded number of rows past the row left, so a
// long list is not read to its end); an empty key before matches nothing. Rows count from 1.
int RowToKeep(const QString &keyBefore, int rowBefore, const QStringList &keys);

// What a window shows when the database refuses a read: what could not be read, a line break
// and the database's own message, so a lost connection is not mistaken for missing metadata.
QString DatabaseErrorText(const QString &what, const QString &databaseMessage);

} // namespace viewwin
