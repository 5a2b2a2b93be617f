/*
 * Makes the view window's plain decisions from design rows and numbers: which designs become tabs
 * and their captions and icons, which tab loads first, the window's width and height, and the row
 * selected again after a refresh. None of the routines touches a widget or shared state.
 */
#include "uViewWindow.h"

#include "frontend/core/uMetadata.h"

#include <QPixmap>

#include <algorithm>
#include <cstdlib>

namespace viewwin {

QList<int> ShownDesigns(const QStringList &vieSel, const std::function<bool(const QString &)> &hasRole)
{
    QList<int> shown;
    // Positions are indexes into vieSel, so a skipped row leaves a gap. The scan stops once
    // MaxTabs positions are collected.
    for (int i = 0; i < vieSel.size() && shown.size() < MaxTabs; ++i)
        if (hasRole(vieSel[i]))
            shown << i;
    return shown;
}

QIcon TabIcon(const QByteArray &desIco)
{
    QPixmap picture;
    if (desIco.isEmpty() || !picture.loadFromData(desIco))
        return {};
    return QIcon(picture);
}

QString TabCaption(int shownIndex, const QString &desKey, const QString &title)
{
    const bool dependent = shownIndex > 0 && !desKey.isEmpty();
    return QString::number(shownIndex + 1) + QStringLiteral(". ") + (dependent ? QStringLiteral("=> ") : QString()) + title;
}

QString SingleViewCaption(bool withParam, const QString &title, const QString &prefixText)
{
    return withParam ? QStringLiteral("=>") + title : prefixText + title;
}

int TabToShow(int presetTab, int tab, int shownCount)
{
    if (shownCount <= 0)
        return -1;
    // presetTab 3 asks for tab 2. With only 2 tabs shown, that falls back to tab 0.
    const int wanted = presetTab > 0 ? presetTab - 1 : tab;
    return wanted >= 0 && wanted < shownCount ? wanted : 0;
}

QSize ListWindowSize(int vieWdt, int vieHgt, bool sidePanelShown)
{
    int width = vieWdt == 0 ? meta::DefaultViewWidth : vieWdt;
    const int height = vieHgt == 0 ? meta::DefaultViewHeight : vieHgt;
    if (sidePanelShown && width < meta::ListWidthWithSidePanel)
        width = meta::ListWidthWithSidePanel;
    return {width, height};
}

int WidthForColumns(int designWidth, int chrome, int columnsWidth)
{
    return std::max(designWidth, chrome + columnsWidth);
}

// For keys ["a","b","a"], key "a" and row 3, the match at row 3 wins over row 1, and on equal
// distance the earlier match stays. Without a match, row 0 gives 1 and row 5 in a three-row list
// gives 3.
int RowToKeep(const QString &keyBefore, int rowBefore, const QStringList &keys)
{
    if (keys.isEmpty())
        return 0;
    if (!keyBefore.isEmpty()) {
        int best = 0;
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i] == keyBefore && (best == 0 || std::abs(i + 1 - rowBefore) < std::abs(best - rowBefore)))
                best = i + 1;
        if (best > 0)
            return best;
    }
    if (rowBefore < 1)
        return 1;
    return rowBefore <= keys.size() ? rowBefore : int(keys.size());
}

QString DatabaseErrorText(const QString &what, const QString &databaseMessage)
{
    return what + QStringLiteral("\r\n") + databaseMessage;
}

} // namespace viewwin
