/*
 * Turns the stored text of a view's actions into the values the view window needs: side-panel
 * captions and the F-key map, the split of exe_par and its argument list, the parameters of each
 * action group, and the paths of a document made from a template. Every routine except the
 * document filler's is a pure function of its arguments, apart from the file-existence checks in
 * FindTemplate. The document paths go pattern, then FillNamePattern, then DocumentPath, then
 * OpenFormatPath, with StaysInFolder and PatternFolder checking the result. The filler itself is
 * one shared function object that SetDocumentFiller replaces for every later caller.
 */
#include "uViewActions.h"

#include "frontend/core/uDNRoutines.h"
#include "frontend/core/uMetadata.h"
#include "frontend/lists/uListSql.h"
#include "platform/os/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace viewact {

QString ItemCaption(int exeOrd, const QString &title)
{
    return QStringLiteral("F%1 %2").arg(exeOrd).arg(title);
}

// "F12 Tisk" gives 12 and a caption with no blank gives the rest after "F"; a caption not starting
// with "F", or with no number after it ("Fx"), gives 0.
int KeyOfCaption(const QString &caption)
{
    if (!caption.startsWith(u'F'))
        return 0;
    const qsizetype blank = caption.indexOf(u' ');
    bool ok = false;
    const int n = caption.mid(1, blank < 0 ? -1 : blank - 1).toInt(&ok);
    return ok ? n : 0;
}

bool IsActionKey(int n)
{
    return n >= FirstActionKey && n <= LastActionKey;
}

QString ActionKeyEntry(int exeOrd, int exeGid)
{
    return QStringLiteral("%1;%2").arg(exeOrd).arg(exeGid);
}

// The loop does not stop at the first match, so a later entry for the same key overrides an
// earlier one. The trailing ";" in the head keeps "2;" from matching an entry of key 20-something.
// For example, with ["2;15", "2;40"] key 2 gives 40.
int ActionGidOfKey(const QStringList &actionKeys, int n)
{
    if (!IsActionKey(n))
        return 0;
    const QString head = QString::number(n) + u';';
    int gid = 0;
    for (const QString &entry : actionKeys)
        if (entry.startsWith(head))
            gid = entry.mid(head.size()).toInt();
    return gid;
}

// 1 or 2 items give 100, 3 or 4 give 200, 5 gives 300.
int GroupHeight(int items)
{
    return ((items - 1) / 2) * 100 + 100;
}

// For "SUB_X a;b" in group 1 the prefix goes, giving word "X" and argText "a;b". Without a blank
// both word and argText are the whole text, so callers must check hasBlank before treating argText
// as arguments.
ActionParams SplitParams(const QString &exePar, int group)
{
    QString par = exePar;
    if (group != int(meta::ActionGroup::OpenStart) && group != int(meta::ActionGroup::Document)
        && par.startsWith(meta::ActionSubPrefix))
        par = par.mid(meta::ActionSubPrefix.size());
    ActionParams p;
    const qsizetype blank = par.indexOf(u' ');
    p.hasBlank = blank >= 0;
    p.word = p.hasBlank ? par.left(blank) : par;
    p.argText = p.hasBlank ? par.mid(blank + 1) : par;
    return p;
}

// With argText "FAK_GID;5" and FAK_GID worth 17 the list is "17;5;". A part that names no field,
// or any part when there is no lookup, is copied as written.
QString ArgumentList(const ActionParams &params, const FieldLookup &fieldValue, bool detailPage)
{
    if (!params.hasBlank)
        return {};
    const QStringList parts = params.argText.split(u';');
    if (detailPage && params.word.startsWith(QStringLiteral("_frmKurzy")))
        return parts.value(0);
    QString list;
    for (const QString &part : parts) {
        const std::optional<QString> value = fieldValue ? fieldValue(part) : std::nullopt;
        list += (value ? *value : part) + u';';
    }
    return list;
}

QString ProcedureQuestion(const QString &warning, const QString &title, const QString &wantToRun, bool detailPage)
{
    const QString plain = wantToRun + title + u'?';
    if (warning.isEmpty())
        return plain;
    return warning + QStringLiteral("\r\n") + (detailPage ? title + u'?' : plain);
}

QString ListProcedureInput(const QString &argText)
{
    QString name = argText;
    return name.remove(u'_');
}

DetailProcedureArgs SplitDetailProcedureArgs(const QString &argText)
{
    const qsizetype semi = argText.indexOf(u';');
    if (semi < 0)
        return {argText, {}};
    return {argText.left(semi), argText.mid(semi + 1)};
}

// "A=1;B=x=y;=3;C" gives (A,1) and (B,x=y): the split is at the first "=", and an item with no
// name before "=" or with no "=" is dropped.
QList<QPair<QString, QString>> ParseFormResult(const QString &result)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString &item : result.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq > 0)
            pairs.append({item.left(eq), item.mid(eq + 1)});
    }
    return pairs;
}

// With word "Faktury" and argText "firmy FIR_GID=GID", listColumn is "FIR_GID", viewColumn is
// "GID" and title is "Faktury firmy".
DependentView ParseDependentView(const ActionParams &params)
{
    DependentView v;
    const qsizetype eq = params.argText.indexOf(u'=');
    const QString left = (eq < 0 ? params.argText : params.argText.left(eq)).trimmed();
    v.viewColumn = eq < 0 ? QString() : params.argText.mid(eq + 1).trimmed();
    const qsizetype lastBlank = left.lastIndexOf(u' ');
    v.listColumn = lastBlank < 0 ? left : left.mid(lastBlank + 1);
    const QString rest = lastBlank < 0 ? QString() : left.left(lastBlank).trimmed();
    v.title = rest.isEmpty() ? params.word : params.word + u' ' + rest;
    return v;
}

// "Start;2;SV;COL=TGT" gives title "Start", tab 2, flags "SV" and list column "COL". Without any
// ";" before "=" the whole part before "=" is the list column, and title, tab and flags stay empty
// or 0.
StartLink ParseStartLink(const QString &exePar)
{
    StartLink s;
    const qsizetype eq = exePar.indexOf(u'=');
    const QString before = eq < 0 ? exePar : exePar.left(eq);
    s.targetColumn = eq < 0 ? QString() : exePar.mid(eq + 1).trimmed();
    const qsizetype lastSemi = before.lastIndexOf(u';');
    s.listColumn = before.mid(lastSemi + 1).trimmed();
    const QStringList parts = (lastSemi < 0 ? QString() : before.left(lastSemi)).split(u';');
    s.startTitle = parts.value(0);
    s.tab = parts.value(1).trimmed().toInt();
    s.flags = parts.value(2);
    return s;
}

std::optional<QString> RowValueLiteral(const QString &value, bool text)
{
    if (value.contains(u';'))
        return std::nullopt;
    const QString literal = text ? dn::QuoteSQL(dn::DoubleApostrophes(value)) : listsql::KeyLiteral(value);
    // The same check as the window's key condition: without `text` only a number passes, never a
    // literal the row happens to hold.
    if (listsql::KeyLiteral(literal).isEmpty() || (!text && literal.startsWith(u'\'')))
        return std::nullopt;
    return literal;
}

// A first word other than WORD or EXCEL leaves the kind None. "WORD sablony\fak;FAK_DOC" gives
// Word and the field title "FAK_DOC".
DocumentAction ParseDocumentAction(const QString &exePar)
{
    DocumentAction d;
    const qsizetype blank = exePar.indexOf(u' ');
    const QString kind = blank < 0 ? exePar : exePar.left(blank);
    if (kind == QLatin1String("WORD"))
        d.kind = DocumentKind::Word;
    else if (kind == QLatin1String("EXCEL"))
        d.kind = DocumentKind::Excel;
    d.fieldTitle = blank < 0 ? QString() : exePar.mid(blank + 1).section(u';', 1, 1);
    return d;
}

QString DocumentExtension(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Word:
        return QStringLiteral(".DOC");
    case DocumentKind::Excel:
        return QStringLiteral(".XLS");
    case DocumentKind::None:
        break;
    }
    return {};
}

QString TemplatePath(const QString &programDir, const QString &templateName, DocumentKind kind)
{
    QString name = templateName;
    return programDir + u'/' + name.replace(u'\\', u'/') + DocumentExtension(kind);
}

// The binary name is tried before the open-format one, so when both exist the binary template is
// used.
QString FindTemplate(const QString &programDir, const QString &templateName, DocumentKind kind)
{
    const QString old = kv::resolvePath({}, TemplatePath(programDir, templateName, kind));
    if (QFileInfo::exists(old))
        return old;
    const QString open = kv::resolvePath({}, TemplatePath(programDir, templateName, kind) + u'X');
    return QFileInfo::exists(open) ? open : old;
}

// The dot counts only after the last "/", so for "/a.b/fak" the result is "/a.b/fak.txt", not
// "/a.txt".
QString DescriptionPath(const QString &templatePath)
{
    const qsizetype dot = templatePath.lastIndexOf(u'.');
    const qsizetype slash = templatePath.lastIndexOf(u'/');
    return (dot > slash ? templatePath.left(dot) : templatePath) + QStringLiteral(".txt");
}

std::optional<QString> NewFileNamePattern(const QStringList &descriptionLines)
{
    static const QString key = QStringLiteral("NEWFILENAME=");
    for (const QString &line : descriptionLines)
        if (line.startsWith(key))
            return line.mid(key.size()).toUpper();
    return std::nullopt;
}

// For " ../a:b " the "/" and ":" go and the blanks are trimmed, giving "..ab", which is kept
// because it holds more than dots. "..." gives the empty text.
QString FileNamePart(const QString &value)
{
    static const QString refused = QStringLiteral("\\/<>:\"|?*");
    QString part;
    for (const QChar c : value)
        if (!refused.contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            part += c;
    part = part.trimmed();
    // Nothing but dots would name the folder or its parent where the pattern puts a folder.
    QString rest = part;
    return rest.remove(u'.').isEmpty() ? QString() : part;
}

// Field names are upper-cased because NewFileNamePattern upper-cases the pattern. Only the first
// tag of each field is filled, and the quotes are removed from the whole result, the pattern's own
// included.
QString FillNamePattern(const QString &pattern, const QList<QPair<QString, QString>> &fields)
{
    QString name = pattern;
    for (const auto &[field, value] : fields) {
        const QString tag = u'<' + field.toUpper() + u'>';
        const qsizetype at = name.indexOf(tag);
        if (at >= 0)
            name.replace(at, tag.size(), FileNamePart(value));
    }
    return name.remove(u'"');
}

namespace {

// A name written with "\\" or "/" as a path: a relative one (a plain name, or one with a folder)
// lies under the program directory, never under the current directory or the root.
QString underProgramDir(const QString &programDir, const QString &name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    return QDir::isAbsolutePath(path) ? path : programDir + u'/' + path;
}

} // namespace

// The test is a containment test, not a suffix test. So "fak.docx" keeps its name, and "fak"
// becomes "fak.DOC".
QString DocumentPath(const QString &programDir, const QString &name, DocumentKind kind)
{
    QString path = underProgramDir(programDir, name);
    const QString ext = DocumentExtension(kind);
    if (!path.toUpper().contains(ext))
        path += ext;
    return path;
}

// Only "doc" or "xls" endings reach the append, so the path is never empty there. "A.DOC" gives
// "A.DOCX" and "a.doc" gives "a.docx".
QString OpenFormatPath(const QString &path)
{
    if (!path.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive) && !path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return path;
    return path + (path.back().isUpper() ? u'X' : u'x');
}

// "/p/sub/../x.doc" is cleaned to "/p/x.doc" and lies in "/p". A stem of only dots or blanks gives
// false. The folders are compared as exact strings.
bool StaysInFolder(const QString &path, const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(path));
    QString stem = info.completeBaseName();
    if (stem.remove(u'.').trimmed().isEmpty())
        return false;
    return QDir::cleanPath(info.path()) == QDir::cleanPath(folder);
}

// "DOKLADY\<CISLO>.DOC" gives the program directory's "DOKLADY" folder. A pattern without a
// separator gives the program directory itself.
QString PatternFolder(const QString &programDir, const QString &pattern)
{
    const QString path = underProgramDir(programDir, pattern);
    return QDir::cleanPath(path.left(path.lastIndexOf(u'/') + 1));
}

namespace {
// Built on first use from DefaultDocumentFiller. The reference returned by CurrentDocumentFiller
// names this one object, so it sees any later SetDocumentFiller.
DocumentFiller &filler()
{
    static DocumentFiller current = DefaultDocumentFiller();
    return current;
}
} // namespace

void SetDocumentFiller(DocumentFiller f)
{
    filler() = std::move(f);
}

const DocumentFiller &CurrentDocumentFiller()
{
    return filler();
}

} // namespace viewact
