#pragma once
// The phrase library of the view windows: one rich-text phrase per user and letter in
// dn_phrases, stored from a rich-text field of a detail page (Ctrl+Alt+letter over a selection)
// and inserted again anywhere (Ctrl+Alt+letter without one). Letters are stored upper-cased, so
// a and A name one phrase; storing a letter again replaces its phrase. The phrase is kept as the
// RTF the rich-text fields store.
//
// Both run on the window's scratch query and commit its transaction (the list transaction)
// before and after their work, with whatever else of the list side is pending.
#include <QString>

namespace db {
class Query;
}

// Stores the text (RTF) as the user's phrase for the letter.
void SavePhrase(db::Query &q, QChar letter, const QString &userGid, const QString &rtf);

// The user's phrase for the letter (RTF); empty when there is none.
QString PastePhrase(db::Query &q, QChar letter, const QString &userGid);
