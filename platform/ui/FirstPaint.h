#pragma once
// Work that need not keep a window from the user's sight waits until the window is on the
// screen: the start of a program shows its main window at once and attaches the database or
// creates its other windows right after the first paint.
#include <functional>

class QWidget;

namespace kv {

// Runs `then` once from the event loop, right after the window's first exposure has been painted
// (the window is shown now or soon after). A window that is never exposed (a platform without
// exposure) runs it after `fallbackMs`. Nothing runs when the window goes first.
void AfterFirstPaint(QWidget *window, std::function<void()> then, int fallbackMs = 2000);

} // namespace kv
