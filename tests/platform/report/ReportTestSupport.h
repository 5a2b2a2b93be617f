#pragma once
// Helpers of the print template tests: the sample templates of this folder copied into a
// temporary program folder, the program directory pointed there for one test, a small table
// of documents in a fresh database, and the text and page count of a written PDF read back with
// poppler's tools.
#include "platform/db/Database.h"
#include "platform/os/ProgramPaths.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


namespace reporttest {

inline QString fixtureDir()
{
    return QStringLiteral(KV_SOURCE_DIR "/tests/platform/report/templates");
}

// Copies the sample templates ("Formuláře/...", "Sestavy/...") into a folder.
inline void copyFixtures(const QString &target)
{
    QDirIterator it(fixtureDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString destination = target + u'/' + QDir(fixtureDir()).relativeFilePath(source);
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile::remove(destination);
        ASSERT_TRUE(QFile::copy(source, destination)) << destination.toStdString();
    }
}

// A temporary program folder with the sample templates, set as the program directory while it
// lives.
class ProgramDir {
public:
    ProgramDir() : m_folder(false), m_saved(kv::programDir())
    {
        copyFixtures(m_folder.dir());
        kv::setProgramDir(m_folder.dir());
    }
    ~ProgramDir() { kv::setProgramDir(m_saved); }
    QString dir() const { return m_folder.dir(); }
    QString path(const QString &relative) const { return m_folder.path(relative); }
    void write(const QString &relative, const QString &text) const { m_folder.writeFile(relative, text.toUtf8()); }
    QString read(const QString &relative) const { return QString::fromUtf8(m_folder.readFile(relative)); }
    bool exists(const QString &relative) const { return m_folder.exists(relative); }

private:
    kvtest::ProgramFolder m_folder;
    QString m_saved;
};

// A fresh database with a table of documents r_dok (gid, number, date, purpose, amount, type).
class Documents {
public:
    Documents() : database(kvtest::connect(file.path()))
    {
        kvtest::exec(*database, QStringLiteral("create table r_dok (dok_gid integer not null primary key, dok_cis varchar(20), "
                                               "dok_dat date, dok_why varchar(200), dok_sum numeric(15,2), typ_naz varchar(60))"));
    }

    // Rows 1..count: number "P<gid>", dates from 1 March 2024 on, amounts gid * 100,25.
    void addNumbered(int count)
    {
        db::Transaction tr(database.get());
        db::Query q(database.get(), &tr);
        for (int i = 1; i <= count; ++i) {
            q.SetSQL(QStringLiteral("insert into r_dok values (%1, 'P%1', dateadd(%2 day to date '2024-03-01'), "
                                    "'Položka %1', %1 * 100.25, 'Příjmový pokladní doklad')")
                         .arg(i)
                         .arg(i - 1));
            q.ExecSQL();
        }
        tr.Commit();
    }

    void exec(const QString &sql) { kvtest::exec(*database, sql); }

    // An open query on the database's default transaction (named, so the query leaves the
    // transaction when it is destroyed).
    std::unique_ptr<db::Query> open(const QString &sql)
    {
        auto q = std::make_unique<db::Query>(database.get(), database->DefaultTransaction());
        q->SetSQL(sql);
        q->Open();
        return q;
    }

    kvtest::TempDatabase file;
    std::unique_ptr<db::Database> database;
};

using kvtest::pdfPages;
using kvtest::pdfText;
using kvtest::runTool;

// A word of a PDF with its box in points (from the top left of the page), as pdftotext -bbox
// gives it.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, yMax = 0;
};

inline QList<Word> pdfWords(const QString &path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

// The first word with the text; nullptr when there is none.
inline const Word *findWord(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace reporttest
