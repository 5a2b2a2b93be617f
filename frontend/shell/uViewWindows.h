#pragma once
// The one place where the main window meets the view window: the main window asks for a view
// window of a start through the opener registered here, and finds the open ones by their tag.
// The program's start (uDNProgram) registers the opener that makes the view window
// (SetStartWindowOpener); until one is registered, the start buttons and menu items say that the
// window is not available yet. Tests register a stand-in.
#include <QFont>
#include <QPoint>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QObject;
class QWidget;

// What the main window asks of a view window opened from a start.
struct StartWindowRequest {
    int StartGid = 0;  // sta_gid given to LoadView (with 0, false, 0 and an empty parameter)
    int PresetTab = 0; // quick-create tab, 1-based, from a start button; 0 none
    QPoint TopLeft;    // 0, 0 from a start button; 2 x the open MDI children from a menu item
    int Width = 822;
    QFont Font;        // the main window's font
};

// Creates the view window of a start as a child of the MDI area, owned by owner (the main
// window), with CurrentTab 0, every TabRecNo 0, the request's PresetTab, place, width and font,
// then runs its LoadView. Returns the window, or nullptr when none was made.
using StartWindowOpener = std::function<QMdiSubWindow *(QWidget &owner, QMdiArea &area, const StartWindowRequest &request)>;

void SetStartWindowOpener(StartWindowOpener opener);
const StartWindowOpener &CurrentStartWindowOpener();

// The tag of an MDI child: the start's gid for the window of a single-instance start (sta_uni 1),
// otherwise 0. A view window keeps it as the Qt property "Tag" of its QMdiSubWindow (the view
// windows' folder does not include this header: the property's name is the contract).
inline constexpr char WindowTagProperty[] = "Tag";
int WindowTag(const QObject &window);
void SetWindowTag(QObject &window, int tag);
