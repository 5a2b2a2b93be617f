#pragma once
// Handing a web page, a new mail or a file to the desktop's default program (browser, mail
// program, the application for the file's kind). Only http, https and mailto addresses and
// existing local files are ever opened: an address from a setting or a file cannot start a
// program this way.
//
// Whether the desktop has a program for a mail or a file is asked first (`xdg-mime`, the
// desktop's own associations): handing it over without one would show the user nothing at all,
// while the call reported success. The callers then tell the user what happened instead: where
// the file is, or that no mail program is set up.
//
// The opening goes through one handler, which tests replace to record the addresses instead of
// starting a program. On the offscreen platform the desktop's handler opens nothing (nobody could
// see it): a page or a mail counts as not opened, a file as handed over (it is written, and the
// tests of its callers look at it).
#include <QString>
#include <QUrl>

#include <functional>

namespace kv {

// True for a valid http, https or mailto address (the scheme in any letter case).
bool IsOpenableUrl(const QUrl &url);

// Opens the address with the desktop's default program. False when the address is refused
// (IsOpenableUrl) or the desktop could not open it (for a mail: no mail program is set up).
bool OpenUrl(const QUrl &url);

// Opens an existing local file with the desktop's application for its kind. False when the file
// does not exist or no application took it.
bool OpenFile(const QString &path);

// What the user is told when a written file could not be opened: its full path.
// "Soubor /home/u/Exporty/Přehled.xlsx je uložen, na tomto počítači však není program, který by ho otevřel."
QString NotOpenedText(const QString &path);

// Whether the desktop names a program for the address's kind: the mail program for a mailto
// address, the application for a local file's type. True when the desktop cannot be asked (no
// `xdg-mime`), so that the desktop itself decides.
bool HasDesktopProgram(const QUrl &url);

// Where OpenUrl and OpenFile send an address they accepted (a file as a file: URL).
// setUrlHandler returns the handler it replaces; an empty handler puts the desktop's back.
using UrlHandler = std::function<bool(const QUrl &)>;
UrlHandler setUrlHandler(UrlHandler handler);

} // namespace kv
