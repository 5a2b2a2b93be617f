#include "uGlot.h"

#include "uIBConsts.h"
#include "uRoutines.h"

#include "platform/db/Database.h"

TranslateContext &GlotContext()
{
    static TranslateContext context;
    return context;
}

QString Translate(const QString &text)
{
    return Translate(GlotContext(), text);
}

void ForgetTranslations()
{
    GlotContext().Answers.clear();
}

bool IsVocabularyTable(const QString &table)
{
    return table.trimmed().compare(QLatin1String("dn_vocabulary"), Qt::CaseInsensitive) == 0;
}

namespace {

// The text looked up in the vocabulary, and recorded when it is not there. kept is cleared when
// the answer stands for a failure (the look-up or the recording) and may differ next time.
QString lookUp(TranslateContext &context, const QString &text, bool &kept)
{
    db::Query *q = context.Q_Lang;

    bool found = false;
    try {
        SetQuerySQL(*q, QStringLiteral("select * from dn_vocabulary where voc_cz = ") + QuoteSQL(text));
        q->Open();
        found = !q->Eof();
    } catch (const db::DbError &) {
        if (context.RaiseLookupErrors)
            throw;
        kept = false;
        return text;
    }

    if (!found) {
        db::Transaction *tr = q->TransactionObj();
        try {
            SetQuerySQL(*q, QStringLiteral("insert into dn_vocabulary (voc_cz) values (") + QuoteSQL(text) + u')');
            q->ExecSQL();
            if (tr) {
                if (context.CommitRetaining)
                    tr->CommitRetaining();
                else
                    tr->Commit();
            }
        } catch (const db::DbError &) {
            // A caption is never lost to the vocabulary: the text stays as it is.
            kept = false;
            try {
                if (tr && tr->Active())
                    tr->Rollback();
            } catch (const db::DbError &) {
            }
        }
        return text;
    }

    if (context.ActiveLanguage == QLatin1String("CZ"))
        return text;
    const QString translated = q->FieldByName(QStringLiteral("voc_") + context.ActiveLanguage).AsString();
    return translated.isEmpty() ? text : translated;
}

} // namespace

QString Translate(TranslateContext &context, const QString &text)
{
    if (text.isEmpty() || !context.LocalisationOn)
        return text;
    if (context.ActiveLanguage.isEmpty())
        context.ActiveLanguage = QStringLiteral("CZ");
    if (!context.Q_Lang)
        return text;
    bool kept = context.KeepAnswers;
    if (!kept)
        return lookUp(context, text, kept);
    // The language and the text, apart by a character no caption holds.
    const QString key = context.ActiveLanguage + QChar(0) + text;
    if (const auto answer = context.Answers.constFind(key); answer != context.Answers.cend())
        return *answer;
    const QString answer = lookUp(context, text, kept);
    if (kept)
        context.Answers.insert(key, answer);
    return answer;
}
