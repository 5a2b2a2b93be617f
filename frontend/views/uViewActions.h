#pragma once
// The rules of a view's actions (dn_extern rows) that are plain text: the captions of the side
// panel and the F-key map, the split of exe_par into the word, the argument text and the
// argument list, the parameters of each group, the literal a row value becomes in another view's
// SQL, and the file names of a document made from a template. The view window
// (frmVLChildActions.cpp) gathers the values, calls these and runs what they give.
//
// Contract worth knowing before use:
// - F-keys: F1 is the notes key; only F2 to F10 run an action. An action whose exe_ord is outside
//   2 to 10 is listed but has no key; a double click on it runs that action itself, never the
//   window's action of that number (Alt and Ctrl numbers switch tabs).
// - A row value handed to another view's SQL is either a number or, when the action says text,
//   a string literal with its apostrophes doubled; anything else is refused (no literal). A value
//   holding ";" is refused as well: the view's parameter is split at ";".
// - A document's file name made from a pattern keeps the values' text but never their path
//   separators or the characters a file name may not hold, so it stays in the folder the pattern
//   names (the program directory when it names none). A document a record names stays in the
//   program directory or in that folder; any other name is refused.
// - Documents are written in the open formats (.docx, .xlsx): an old binary template (.doc, .xls)
//   is converted, and a new document's old extension becomes the open one.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace viewact {

// --- the side panel and the F-keys ------------------------------------------------------------

inline constexpr int GroupCount = 6; // exe_grp 0 to 5
inline constexpr int NotesKey = 1;   // F1
inline constexpr int FirstActionKey = 2;
inline constexpr int LastActionKey = 10;

// "F" + exe_ord + " " + the (translated) title.
QString ItemCaption(int exeOrd, const QString &title);

// The number between the leading "F" and the first blank of an item caption; 0 when there is
// none.
int KeyOfCaption(const QString &caption);

// True for the numbers an F-key runs: 2 to 10.
bool IsActionKey(int n);

// The F-key map entry of a shown action: exe_ord + ";" + exe_gid.
QString ActionKeyEntry(int exeOrd, int exeGid);

// The exe_gid that key n runs: the last entry of the map that begins with n + ";" (the action
// listed last wins); 0 when none does or n is no action key.
int ActionGidOfKey(const QStringList &actionKeys, int n);

// The height of a group box holding n items (n >= 1): 100 pixels for every started pair.
int GroupHeight(int items);

// --- exe_par ---------------------------------------------------------------------------------------

// exe_par split at its first blank. A leading "SUB_" is dropped first, except for the groups 4
// and 5, which read the text as stored.
struct ActionParams {
    QString word;    // up to the first blank (the whole text without one)
    QString argText; // after the first blank; the whole text when there is no blank
    bool hasBlank = false;
};
ActionParams SplitParams(const QString &exePar, int group);

// The value of a field of the record by its name (ignoring case), or nothing when the record has
// no such field.
using FieldLookup = std::function<std::optional<QString>(const QString &name)>;

// The argument list: each ";"-part of the argument text followed by ";", a part that names a
// field replaced by its value. Empty when exe_par has no blank. On the detail page a word that
// begins with "_frmKurzy" takes the first part alone, as written and without ";".
QString ArgumentList(const ActionParams &params, const FieldLookup &fieldValue, bool detailPage);

// --- group 1: stored procedure ----------------------------------------------------------------------

// The confirmation (texts already translated): on the detail page the warning, CR LF, the title
// and "?", or "Chcete spustit " + title + "?" without a warning; on the list page the warning,
// CR LF and "Chcete spustit " + title + "?", or the last alone.
QString ProcedureQuestion(const QString &warning, const QString &title, const QString &wantToRun, bool detailPage);

// The input parameter of a list-page procedure: the argument text with every "_" removed
// ("FAK_GID" gives "FAKGID").
QString ListProcedureInput(const QString &argText);

// The arguments of a detail-page procedure: the argument text split at its first ";".
struct DetailProcedureArgs {
    QString input;       // the expression whose value "TST_GID" gets
    QString outputTitle; // the field that receives "TST_OUT"; empty: none
};
DetailProcedureArgs SplitDetailProcedureArgs(const QString &argText);

// --- group 2: a form by name -------------------------------------------------------------------------

// ExternalFormResult: title=value pairs each ended by ";".
QList<QPair<QString, QString>> ParseFormResult(const QString &result);

// --- group 3: dependent view ---------------------------------------------------------------------

// "<word> <rest of title> <list column>=<view column>".
struct DependentView {
    QString title;      // the word, a blank and the rest of the title
    QString listColumn; // the last blank-separated word before "="
    QString viewColumn; // trimmed text after "="; empty: the parameters are incomplete
};
DependentView ParseDependentView(const ActionParams &params);

// --- group 4: a start on a tab -----------------------------------------------------------------------

// exe_par as stored: "<start title>;<tab>;<flags>;<list column>=<target column>".
struct StartLink {
    QString startTitle;
    int tab = 0;
    QString flags;
    QString listColumn;   // the text after the last ";" before "="
    QString targetColumn; // after "="; empty: the parameters are incomplete
    bool text() const { return flags.contains(u'S'); }
    bool search() const { return flags.contains(u'V'); }
};
StartLink ParseStartLink(const QString &exePar);

// The literal a row value becomes in another view's SQL: with `text` a string literal with its
// apostrophes doubled, otherwise the number (as the key condition writes it). Nothing when the
// value is no number (without `text`) or holds ";".
std::optional<QString> RowValueLiteral(const QString &value, bool text);

// --- group 5: a document from a template -------------------------------------------------------

enum class DocumentKind { None, Word, Excel };

// exe_par as stored: "<WORD|EXCEL> <template>;<document field title>".
struct DocumentAction {
    DocumentKind kind = DocumentKind::None;
    QString fieldTitle; // ";"-part 2 of the text after the blank: the field the name is written to
};
DocumentAction ParseDocumentAction(const QString &exePar);

// ".DOC" for Word, ".XLS" for Excel, empty otherwise.
QString DocumentExtension(DocumentKind kind);

// The template: the program directory, the name (a "\" written as "/") and the kind's extension.
QString TemplatePath(const QString &programDir, const QString &templateName, DocumentKind kind);

// The template's file, found ignoring letter case: the name with the kind's extension (".DOC",
// ".XLS"), else with the extension of the open format (".DOCX", ".XLSX"); when neither exists, the
// first (for the message).
QString FindTemplate(const QString &programDir, const QString &templateName, DocumentKind kind);

// The description file: the template's path with its extension replaced by ".txt".
QString DescriptionPath(const QString &templatePath);

// The pattern of a new document's name: after "NEWFILENAME=" on the first line that begins with
// it, upper-cased; nothing when no line does.
std::optional<QString> NewFileNamePattern(const QStringList &descriptionLines);

// A value as it may stand in a file name: path separators, the characters a file name may not
// hold (< > : " | ? *) and control characters removed, blanks at both ends trimmed; a value of
// nothing but dots gives the empty text.
QString FileNamePart(const QString &value);

// The pattern with the first occurrence of "<" + upper-cased field name + ">" of each field
// replaced by the field's value made a FileNamePart, then every double quote removed.
QString FillNamePattern(const QString &pattern, const QList<QPair<QString, QString>> &fields);

// A document's full path: a relative name, plain or with a folder, lies under the program
// directory, an absolute one stays (a "\" is written as "/"; a drive letter is no root here);
// the extension is appended when the upper-cased name does not contain it.
QString DocumentPath(const QString &programDir, const QString &name, DocumentKind kind);

// The name a document is written under: a path ending in an old binary extension (".doc", ".xls",
// any case) gets the open format's "x" (".docx"); any other path stays as it is.
QString OpenFormatPath(const QString &path);

// True when the path's file lies directly in the folder (paths cleaned, "." and ".." resolved)
// and its name before the extension holds more than dots and blanks.
bool StaysInFolder(const QString &path, const QString &folder);

// The folder a name pattern puts its document in: the program directory for a name without a
// separator, else the pattern's own folder (completed as DocumentPath does).
QString PatternFolder(const QString &programDir, const QString &pattern);

// --- the filling of a document -------------------------------------------------------------------

// What the filler is asked to do: make the document at `documentPath` from the template, with
// every tag of `tags` (all occurrences, letter case ignored) replaced by its value, write it whole
// and open it for the user; or, without a template, open the existing document as it is.
struct DocumentJob {
    DocumentKind kind = DocumentKind::None;
    QString templatePath; // empty: the document exists
    QString documentPath;
    QList<QPair<QString, QString>> tags;
};

// Does the job; false when it could not (the filler has shown why, and no document was made).
// The default is the office documents' own (uVLOfficeCOM); a test may put another in.
using DocumentFiller = std::function<bool(const DocumentJob &job)>;
void SetDocumentFiller(DocumentFiller filler);
DocumentFiller DefaultDocumentFiller();
const DocumentFiller &CurrentDocumentFiller();

} // namespace viewact
