/*
 * Maps a text shown in the active language back to its Czech form in dn_vocabulary, through the
 * context's Q_Lang query. The one-argument overload uses GlotContext().
 */
#include "uDNGlot.h"

#include "uDNRoutines.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

namespace dn {

bool IsLanguageCode(const QString &code)
{
    static const QRegularExpression word(QStringLiteral("\\A[A-Za-z0-9_]+\\z"));
    return word.match(code).hasMatch();
}

QString TranslateBack(const QString &text)
{
    return TranslateBack(GlotContext(), text);
}

QString TranslateBack(TranslateContext &context, const QString &text)
{
    // Czech is the vocabulary's own language, so nothing is looked up for it, nor when there is no
    // query object.
    if (!context.LocalisationOn || !context.Q_Lang || context.ActiveLanguage == QLatin1String("CZ"))
        return text;
    // The language code becomes part of a column name.
    if (!IsLanguageCode(context.ActiveLanguage))
        return text;
    db::Query &q = *context.Q_Lang;
    // DoubleApostrophes must come before dn::QuoteSQL, since QuoteSQL doubles nothing; for "EN"
    // the column is voc_EN.
    SetQuerySQL(q, QStringLiteral("select voc_cz from dn_vocabulary where voc_") + context.ActiveLanguage
                       + QStringLiteral(" = ") + dn::QuoteSQL(DoubleApostrophes(text)));
    q.Open();
    const QString czech = q.Eof() ? QString() : q.FieldByName(QStringLiteral("voc_cz")).AsString();
    q.Close();
    return czech.isEmpty() ? text : czech;
}

} // namespace dn
