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

QString Translate(TranslateContext &context, const QString &text)
{
    if (text.isEmpty() || !context.LocalisationOn)
        return text;
    if (context.ActiveLanguage.isEmpty())
        context.ActiveLanguage = QStringLiteral("CZ");
    db::Query *q = context.Q_Lang;
    if (!q)
        return text;

    bool found = false;
    try {
        SetQuerySQL(*q, QStringLiteral("select * from dn_vocabulary where voc_cz = ") + QuoteSQL(text));
        q->Open();
        found = !q->Eof();
    } catch (const db::DbError &) {
        if (context.RaiseLookupErrors)
            throw;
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
