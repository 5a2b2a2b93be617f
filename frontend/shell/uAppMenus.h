#pragma once
// Where the starts stand after a login: their places in the application menu and in the column
// of start buttons, and the quick-create panels they give. Plain rules, so the main window only
// creates what they describe.
//
// Starts come ordered by sta_ord; a start is shown when its sta_rol passes HasRole. Its group is
// sta_ord div 10. The first shown start takes position 0; each further one the next position, or
// the one after it when its group is greater than the previous shown start's, where the menu
// gets a separator and the button column keeps an empty slot. A hidden start neither advances
// the position nor changes the previous group.
#include "frontend/core/uMetadata.h"

#include <QList>
#include <QString>

// Geometry of the generated controls, in pixels.
inline constexpr int StartButtonLeft = 6;
inline constexpr int StartButtonSlot = 23;   // one position of the button column
inline constexpr int StartButtonOffset = 6;  // top of position 0
inline constexpr int StartButtonHeight = 21;
inline constexpr int StartButtonMargin = 18; // the button is this much narrower than its column
inline constexpr int QuickPanelWidth = 101;
inline constexpr int QuickPanelHeight = 36;
inline constexpr int QuickPanelTop = 4;
inline constexpr int QuickPanelOffset = 3;   // panel i stands at i * width + offset
inline constexpr int StartWindowWidth = 822; // width of a view window opened from a start

// Name prefixes of the generated components; every one begins with "Gen".
inline const QString GeneratedPrefix = QStringLiteral("Gen");
inline const QString StartMenuPrefix = QStringLiteral("GenMenu");
inline const QString StartSeparatorPrefix = QStringLiteral("GenMenuX");
inline const QString StartButtonPrefix = QStringLiteral("GenxpButton");
inline const QString QuickPanelPrefix = QStringLiteral("GenBitBtn");
inline const QString UserFormPrefix = QStringLiteral("GenUserForm");
inline const QString ReportPrefix = QStringLiteral("GenPrint");
inline const QString RssPrefix = QStringLiteral("GenUserRSS");

// A quick-create entry of a start, sta_ins "<tab>;<caption>;<roles>".
struct QuickCreateEntry {
    QString Tab;     // the panel's hint: the tab to create in, as written
    QString Caption; // shown translated
    QString Roles;
};
QuickCreateEntry ParseQuickCreate(const QString &staIns);
// The tab a quick-create panel opens (1-based): its hint as an integer, 1 when it is none.
int QuickCreateTab(const QString &hint);

// One shown start.
struct StartPlace {
    meta::DnStart Start;
    int Position = 0;             // suffix of GenMenu (and of the GenMenuX separator before it)
    bool SeparatorBefore = false; // a new group begins here
    int PanelIndex = 0;           // i of GenBitBtn + i, from 1; 0 when the start gives no panel
    QuickCreateEntry Quick;       // filled when PanelIndex > 0

    int ButtonTop() const { return Position * StartButtonSlot + StartButtonOffset; }
    int PanelLeft() const { return PanelIndex * QuickPanelWidth + QuickPanelOffset; }
};

// The shown starts in order, for a user holding userRoles.
QList<StartPlace> PlaceStarts(const QList<meta::DnStart> &starts, const QString &userRoles);

// The start gid in the name of a start button ("GenxpButton12" gives 12); 0 for another name.
int StartGidOfButton(const QString &objectName);

// The menu captions with an accelerator each, as a menu that picks them itself gives them: the
// first letter or digit of a caption not yet taken by an earlier one (ignoring case) is marked
// with '&'; a caption without a free one gets none. An '&' already in a caption is written '&&'.
QStringList WithAccelerators(const QStringList &captions);
