/*
 * Pure text and arithmetic rules of a record's detail page: reading col_par options, placing
 * labels, choosing a new record's presets, splitting captions, decorations, grid statements,
 * picture names and record keys. Every function works only on its arguments and returns a value.
 * HasOption and OptionNumber are the col_par readers the control setup uses. DetailKeysFor builds
 * the ';'-terminated key text that SplitKeys takes apart again.
 */
#include "uDetailRules.h"

#include <QRegularExpression>

namespace detailrules {

bool HasOption(const QString &colPar, const QString &option)
{
    // The empty-option guard is needed because QString::contains reports true for an empty needle.
    // Matching is by substring, so "NOBORDER" is also found inside a longer word.
    return !option.isEmpty() && colPar.contains(option, Qt::CaseSensitive);
}

int OptionNumber(const QString &colPar, const QString &key, int absent)
{
    // Only the first occurrence of the key is read.
    const int at = colPar.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0)
        return absent;
    // Trimming lets "MAXLENGTH= 40" read 40.
    const QString rest = colPar.mid(at + key.size()).trimmed();
    int digits = 0;
    while (digits < rest.size() && rest.at(digits) >= u'0' && rest.at(digits) <= u'9')
        ++digits;
    bool ok = false;
    // At most 9 digits are taken, so the number always fits an int: "MAXLENGTH=40;UPPER" gives 40,
    // "MAXLENGTH=1234567890" gives 123456789. With no digits the empty text fails toInt and 0 is
    // returned.
    const int n = rest.left(qMin(digits, 9)).toInt(&ok);
    return ok ? n : 0;
}

LabelPlace LabelPlacement(int colLab, int colLft, int colTop)
{
    LabelPlace place;
    // Example with colLft 200 and colTop 50: colLab 1 gives (100, 52), colLab 30 gives (170, 52),
    // and colLab -15 gives (200, 35).
    if (colLab == 0) {
        place.pos = QPoint(colLft, colTop);
        place.shown = false;
    } else if (colLab == 1) {
        place.pos = QPoint(colLft - 100, colTop + 2);
    } else if (colLab > 1) {
        place.pos = QPoint(colLft - colLab, colTop + 2);
    } else {
        place.pos = QPoint(colLft, colTop + colLab);
    }
    return place;
}

QString PresetValue(const QString &colTit, int colKey, const QString &colVal, const QStringList &paramPairs,
                    const QString &keyColumn, const QString &keyValue)
{
    QString preset;
    // The three rules run in order, each overwriting the preset, so the key value beats a
    // parameter pair, which beats col_val.
    if (colKey == -2)
        preset = colVal;
    for (const QString &pair : paramPairs) {
        const int eq = pair.indexOf(u'=');
        // Pairs without '=' are skipped; when several pairs match, the last one wins. The value is
        // everything after the first '=', so further '=' signs stay in it.
        if (eq >= 0 && pair.left(eq).compare(colTit, Qt::CaseInsensitive) == 0)
            preset = pair.mid(eq + 1);
    }
    // An empty keyColumn never matches, so no key value is applied.
    if (!keyColumn.isEmpty() && colTit.compare(keyColumn, Qt::CaseInsensitive) == 0)
        preset = keyValue;
    return preset;
}

bool IsUnitGidField(const QString &colTit)
{
    return colTit.contains(QLatin1String("_UNI_GID"), Qt::CaseInsensitive);
}

QString TimestampText(const QDateTime &now, const QString &userDisplay)
{
    const QString text = now.toString(QStringLiteral("dd.MM.yyyy H:mm:ss")) + u' ' + userDisplay;
    // The date and time part is 18 or 19 characters long, because H has one digit before ten
    // o'clock. With the blank, that leaves 11 or 10 characters of the user text.
    return text.left(30);
}

QStringList PageCaptions(const QString &viePag)
{
    QStringList captions;
    // Splitting an empty vie_pag gives one empty part, so the result is [""]. "A;B;;C" gives A and
    // B, and ";B" gives "" and B.
    const QStringList parts = viePag.split(u';');
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0 && parts.at(i).isEmpty())
            break;
        captions << parts.at(i);
    }
    return captions;
}

DecorationStyle DecorationParts(const QString &objVal)
{
    DecorationStyle style;
    // Reading stops at the first empty part, so "SHAPE=x;;STYLE=y" has no style. A later SHAPE= or
    // STYLE= part overwrites an earlier one, and the prefixes are matched case-sensitively.
    for (const QString &part : objVal.split(u';')) {
        if (part.isEmpty())
            break;
        if (part.startsWith(QLatin1String("SHAPE=")))
            style.shape = part.mid(6);
        else if (part.startsWith(QLatin1String("STYLE=")))
            style.style = part.mid(6);
    }
    return style;
}

QString GridStatement(const QString &griPar)
{
    QString text = griPar;
    // Only CR LF pairs become blanks; a lone LF stays in the text.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    const int at = text.indexOf(QLatin1String("GRIDSELECT "));
    if (at < 0)
        return {};
    text = text.mid(at);
    const int end = text.indexOf(u';');
    if (end < 0)
        return {};
    // Dropping the four characters of "GRID" leaves the statement starting at "SELECT". For
    // example, "x GRIDSELECT a from t where id=:ID;y" gives "SELECT a from t where id=:ID".
    return text.left(end).mid(4);
}

int GridColumnWidth(int dataSize)
{
    // Negative sizes count as 0; a size of 25 already reaches the cap, since 8 × 25 = 200.
    return qMin(8 * qMax(dataSize, 0), 200);
}

QString ImageRelativeName(const QString &recordText)
{
    QString name = recordText.trimmed();
    // Backslashes are turned into '/' before the checks, so "..\x" is caught as a ".." part. Any
    // ':' is refused, not only one after a drive letter.
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u':'))
        return {};
    QStringList parts;
    for (const QString &part : name.split(u'/')) {
        if (part == QLatin1String(".."))
            return {};
        // Empty and "." parts are dropped: "a//./b" gives "a/b", and a name made only of "./"
        // gives an empty name.
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        parts << part;
    }
    return parts.join(u'/');
}

QString DetailKeysFor(int openRecordId, const QString &viePar, const std::function<QString(const QString &)> &listField)
{
    // A record id above 0 wins, and viePar is then ignored.
    if (openRecordId > 0)
        return QString::number(openRecordId) + u';';
    QString keys;
    for (const QString &name : viePar.split(u';', Qt::SkipEmptyParts))
        keys += listField(name.trimmed()) + u';';
    return keys;
}

QStringList SplitKeys(const QString &detailKeys)
{
    QStringList keys = detailKeys.split(u';');
    // Only one trailing empty part is removed: "12;;" gives 12 and "", and "" gives an empty list.
    if (!keys.isEmpty() && keys.last().isEmpty())
        keys.removeLast();
    return keys;
}

// The text of a dn_columns column of a field definition (its name ignoring case); empty for a
// name that is no column of it.
QString ColumnAttribute(const meta::DnColumn &f, const QString &columnName)
{
    // Only letter case is ignored in the name; it is not trimmed.
    const QString name = columnName.toLower();
    const auto number = [](int v) { return QString::number(v); };
    if (name == QLatin1String("col_gid")) return number(f.col_gid);
    if (name == QLatin1String("col_vie_gid")) return number(f.col_vie_gid);
    if (name == QLatin1String("col_typ")) return number(f.col_typ);
    if (name == QLatin1String("col_ord")) return number(f.col_ord);
    if (name == QLatin1String("col_tit")) return f.col_tit;
    if (name == QLatin1String("col_tab")) return f.col_tab;
    if (name == QLatin1String("col_col")) return f.col_col;
    if (name == QLatin1String("col_sel")) return f.col_sel;
    if (name == QLatin1String("col_ins")) return f.col_ins;
    if (name == QLatin1String("col_upd")) return f.col_upd;
    if (name == QLatin1String("col_cmp")) return f.col_cmp;
    if (name == QLatin1String("col_msk")) return f.col_msk;
    if (name == QLatin1String("col_par")) return f.col_par;
    if (name == QLatin1String("col_key")) return number(f.col_key);
    if (name == QLatin1String("col_val")) return f.col_val;
    if (name == QLatin1String("col_req")) return number(f.col_req);
    if (name == QLatin1String("col_cop")) return number(f.col_cop);
    if (name == QLatin1String("col_chg")) return f.col_chg;
    if (name == QLatin1String("col_lck")) return number(f.col_lck);
    return QString();
}

} // namespace detailrules
