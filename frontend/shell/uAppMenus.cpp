/*
 * Turns the ordered dn_start rows into the places the main window builds. PlaceStarts walks them
 * once, skips starts whose roles fail, and gives each shown one a position, a separator flag and,
 * when sta_ins passes the roles, the next panel number; the helpers parse sta_ins, read a panel's
 * tab, take a gid from a button's name and mark accelerators.
 */
#include "uAppMenus.h"

#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNRoutines.h"

#include <QSet>

QuickCreateEntry ParseQuickCreate(const QString &staIns)
{
    return {dn::GetToken(staIns, QStringLiteral(";"), 1), dn::GetToken(staIns, QStringLiteral(";"), 2),
            dn::GetToken(staIns, QStringLiteral(";"), 3)};
}

int QuickCreateTab(const QString &hint)
{
    return dn::StrToIntDefTrim(hint, 1);
}

QList<StartPlace> PlaceStarts(const QList<meta::DnStart> &starts, const QString &userRoles)
{
    QList<StartPlace> placed;
    int position = -1;
    int previousGroup = 0;
    int panels = 0;
    for (const meta::DnStart &start : starts) {
        if (!HasRole(start.sta_rol, userRoles))
            continue;
        const int group = start.sta_ord / 10;
        StartPlace place;
        place.Start = start;
        // sta_ord 5, 8, 12 gives groups 0, 0, 1 and positions 0, 1, 3, with a separator before the
        // third.
        if (!placed.isEmpty() && group > previousGroup) {
            position += 2;
            place.SeparatorBefore = true;
        } else {
            position += 1;
        }
        place.Position = position;
        previousGroup = group;
        if (!start.sta_ins.isEmpty()) {
            const QuickCreateEntry quick = ParseQuickCreate(start.sta_ins);
            if (HasRole(quick.Roles, userRoles)) {
                // Only shown starts whose own roles pass count, so panels are numbered 1, 2, …
                // without gaps.
                place.PanelIndex = ++panels;
                place.Quick = quick;
            }
        }
        placed << place;
    }
    return placed;
}

int StartGidOfButton(const QString &objectName)
{
    if (!objectName.startsWith(StartButtonPrefix))
        return 0;
    bool ok = false;
    const int gid = objectName.mid(StartButtonPrefix.size()).toInt(&ok);
    // "GenxpButton" alone or with a non-number suffix fails toInt and gives 0.
    return ok ? gid : 0;
}

QStringList WithAccelerators(const QStringList &captions)
{
    QStringList marked;
    QSet<QChar> taken;
    for (const QString &caption : captions) {
        QString text;
        bool done = false;
        for (const QChar ch : caption) {
            if (ch == u'&') {
                text += QStringLiteral("&&");
                continue;
            }
            const QChar key = ch.toUpper();
            // Upper-casing lets "Alpha" then "apple" give "&Alpha" and "a&pple".
            if (!done && ch.isLetterOrNumber() && !taken.contains(key)) {
                taken.insert(key);
                text += u'&';
                done = true;
            }
            text += ch;
        }
        marked << text;
    }
    return marked;
}
