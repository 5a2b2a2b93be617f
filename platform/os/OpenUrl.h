#pragma once
// Opening a web page or a new mail with the desktop's default program (browser, mail program).
// Only http, https and mailto addresses are ever opened: an address from a setting or a file
// cannot start a program or open a local file this way.
//
// The opening goes through one handler, which tests replace to record the addresses instead of
// starting a browser. On the offscreen platform the desktop's handler refuses (nobody could see
// what it opened).
#include <QUrl>

#include <functional>

namespace kv {

// True for a valid http, https or mailto address (the scheme in any letter case).
bool IsOpenableUrl(const QUrl &url);

// Opens the address with the desktop's default program. False when the address is refused
// (IsOpenableUrl) or the desktop could not open it.
bool OpenUrl(const QUrl &url);

// Where OpenUrl sends an address it accepted. setUrlHandler returns the handler it replaces;
// an empty handler puts the desktop's back.
using UrlHandler = std::function<bool(const QUrl &)>;
UrlHandler setUrlHandler(UrlHandler handler);

} // namespace kv
