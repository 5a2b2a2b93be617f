#pragma once
// The documents of the view actions (group 5), made with the program's office documents
// (platform/office): a word-processor document is opened, its text replaced and saved under its
// name, as the actions have always driven it (WordOpen, WordReplace, WordSave); a spreadsheet is
// filled the same way, cell by cell, and stays a spreadsheet. The document is made from the
// template in memory and written once, whole, under its own name, then opened in the desktop's
// application for it; an old binary template is converted first, once.
//
// Each routine shows its own messages and says by its result whether it went through.
#include "uViewActions.h"

#include <QString>

namespace vloffice {

// Opens the document in the file and remembers the file's name. False with "Nenalezen soubor: "
// and the name when it does not exist, "Word not found." when an old binary document cannot be
// converted here, or the reason it cannot be read.
bool WordOpen(const QString &fileName, bool visible);

// Replaces in the document of the last WordOpen. Options: 1 every occurrence (otherwise only the
// first), 2 letter case counts, 4 wildcards (refused with a message).
bool WordReplace(const QString &find, const QString &replacement, int options);

// Writes the document of the last WordOpen under `fileName` (the name given to WordOpen when
// empty), whole or not at all, and opens it for the user when WordOpen was told it is visible.
bool WordSave(const QString &fileName = {});

// The filler of the view actions (viewact::DefaultDocumentFiller): Word documents through the
// three routines above, spreadsheets with every tag in their cells' texts replaced (a cell that
// becomes a number or a date is one, as typed), an existing document only opened.
bool MakeDocument(const viewact::DocumentJob &job);

} // namespace vloffice
