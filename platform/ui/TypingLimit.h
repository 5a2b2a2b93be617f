#pragma once
// One line of printable text, as long as its column holds: the rule of every one-line edit of
// both programs that shows a stored text, set on the edit by LimitTyping.
//
// Cleaning: what the user types, pastes, drops or commits through an input method loses its
// control characters. Line breaks (CR, LF, the Unicode line and paragraph separators) and tabs
// between words become one space for each run, so a pasted address "Hlavní 5<CR><LF>Praha"
// reads "Hlavní 5 Praha" and no word is glued to the next; at the start or end of the text
// (a cell copied from a table ends in one) they go, as does any other control character. A one-line edit shows
// such characters as blanks, so without this they would reach prints and exports unseen.
//
// Length: QLineEdit::setMaxLength cuts a longer text the moment it is set or the limit comes,
// so a value stored by the other program, an import or an older version would be shortened
// merely by being shown, and the next save would store it cut. Here the text the program sets
// stays whole (control characters included), however long; what the user adds may not make the
// text longer than the limit, or than it already is when that is more (a longer text may be
// shortened, never grown). A change that would is refused whole, never cut unseen: the edit
// beeps and shows at its lower edge how many characters it holds (RefusedLengthNote).
//
// A validator the edit already has still applies after the cleaning.
//
// Memos (several lines) follow the same cleaning, keeping their lines: CleanMemoTyping.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace kv {

// Installs the rule. limit <= 0: no length limit, the cleaning alone. Calling it again replaces
// the edit's limit.
void LimitTyping(QLineEdit &edit, int limit);
// The edit's typing limit (0: none).
int TypingLimit(const QLineEdit &edit);
// The text as one line: a run of line breaks and tabs between words becomes one space, at
// either end it goes; any other control character goes.
QString OneLineText(const QString &text);
// The note shown when a change would pass the limit: "Do pole se vejde nejvýše 50 znaků."
QString RefusedLengthNote(int limit);

// The text of a memo: its line breaks (a CR LF or a lone CR is one) and tabs stay, any other
// control character goes.
QString MemoText(const QString &text);

// The rule of a memo: what the user types, pastes, drops or commits through an input method is
// cleaned as MemoText does, so control characters pasted with a text never reach the record. A
// text the program sets stays as it is. With win1250Only, a character that WIN1250 cannot hold
// (the code page of the file or database the memo is stored in) is refused as well: the memo
// beeps and says which character at its lower edge (RefusedCharacterNote).
void CleanMemoTyping(QPlainTextEdit &memo, bool win1250Only = false);
// "Znak „→“ nelze uložit."
QString RefusedCharacterNote(const QString &character);

} // namespace kv
