#pragma once
// Closing a program from outside its own controls (a termination signal, see
// platform/os/TerminationSignals.h), step by step in its event loop, so that every window ends
// as its own Cancel or close would end it.
#include <functional>

namespace kv {

// Closes the message boxes that wait at once (kv::CloseWaitingBoxes, platform/ui/Dialogs.h), even
// those of long work, and waits for long work under way (kv::LongWork,
// platform/os/TerminationSignals.h), which stops at its next step and rolls back. Then the modal
// windows are closed from the top one by one as cancelled (a dialog rejected, another
// window closed), each in a later turn of the event loop; then closeMain runs. When it returns
// true the event loop ends (and any loop left running inside it). A modal window that will not
// go is tried 50 times, then closeMain runs all the same.
void CloseModalsThen(std::function<bool()> closeMain);

} // namespace kv
