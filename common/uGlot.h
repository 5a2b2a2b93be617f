#pragma once
// Translation of the user-interface texts through the vocabulary table dn_vocabulary: every
// Czech text a window shows is looked up there, and a text the table does not know yet is
// recorded, so the table collects the program's whole vocabulary for translators.
#include <QHash>
#include <QString>

namespace db {
class Query;
}

// What Translate works with. Each program keeps one (GlotContext()) and fills it at start.
struct TranslateContext {
    // The vocabulary query. It runs on a transaction of its own (TR_Lang in the ledger), so a
    // recorded text is committed even when the window that asked for it rolls its work back.
    db::Query *Q_Lang = nullptr;
    // The language of the user interface; "CZ" shows the texts as written. Translate makes an
    // empty one "CZ".
    QString ActiveLanguage;
    // While cleared, Translate returns its argument without touching the database.
    bool LocalisationOn = true;
    // A failing look-up reaches the caller instead of giving the text unchanged.
    bool RaiseLookupErrors = false;
    // A recorded text is committed with retaining instead of a plain commit.
    bool CommitRetaining = false;
    // Each text is looked up once a session: its answer in the active language is kept (a text
    // the vocabulary did not know is kept once it is recorded), so showing it again reads
    // nothing. A failed look-up or recording keeps nothing. The ledger looks every text up.
    bool KeepAnswers = false;
    // The kept answers by language and text; ForgetTranslations() empties them.
    QHash<QString, QString> Answers;
};

// The program's one context.
TranslateContext &GlotContext();

// The text in the active language:
// - an empty text, or any text while localisation is off, is returned as it is, without a query;
// - the row of dn_vocabulary whose voc_cz equals the text is looked up; when the look-up fails
//   (no connection, no table) the text is returned unchanged;
// - a text without a row is recorded (voc_cz alone) and committed, and returned unchanged; when
//   recording fails, the vocabulary transaction is rolled back and the text returned unchanged;
// - with "CZ" active the text is returned as it is; otherwise the column voc_<language> of the
//   row, when it is not empty (a missing column raises the database's error).
QString Translate(const QString &text);
QString Translate(TranslateContext &context, const QString &text);

// The kept answers of the program's context forgotten, so that every text is looked up again:
// called where the program itself writes dn_vocabulary (a record of a table of that name saved or
// deleted, an update's scripts run), once that work is committed.
void ForgetTranslations();
// True when the table named is dn_vocabulary (ignoring case and blanks around it).
bool IsVocabularyTable(const QString &table);
