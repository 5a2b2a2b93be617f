#pragma once
// The length limit of a one-line edit, as a limit on typing only. QLineEdit::setMaxLength cuts
// a longer text the moment it is set or the limit comes, so a value stored by the other
// program, an import or an older version would be shortened merely by being shown, and the next
// save would store it cut. Here the text the program sets stays whole, however long; what the
// user types, pastes or commits through an input method may not make the text longer than the
// limit, or than it already is when that is more (a longer text may be shortened, never grown).
//
// One routine for every window of both programs that limits an edit, by an option of its field
// or by the size of the column it shows; a validator the edit already has still applies.
class QLineEdit;

namespace kv {

// limit <= 0: no limit. Calling it again replaces the edit's limit.
void LimitTyping(QLineEdit &edit, int limit);
// The edit's typing limit (0: none).
int TypingLimit(const QLineEdit &edit);

} // namespace kv
