#include "uUpdateRun.h"

#include "uUpdateScript.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"

#include "platform/db/Database.h"
#include "platform/os/Formats.h"
#include "platform/os/IniFile.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// The history columns in the order the record binds them.
const std::array<QString, 3> HistoryColumns = {QStringLiteral("upd_cis"), QStringLiteral("upd_pop"), QStringLiteral("upd_dat")};
const QString HistoryColumnList = QStringLiteral("upd_cis, upd_pop, upd_dat");

class Run {
public:
    Run(const UpdateSettings &settings, UpdateOutput &output)
        : s(settings), out(output), script(settings.Database, settings.Transaction), history(settings.Database, settings.Transaction)
    {
        // The script goes to the database as the maker wrote it.
        script.SetParamCheck(false);
    }

    void run()
    {
        bool found = false;
        const QString scriptPath = kv::resolvePath(s.Folder, s.ScriptFile);
        if (QFileInfo(scriptPath).isFile()) {
            found = true;
            applyScript(UpdateScriptLines(readFile(scriptPath)));
            // A signal ends the run where it stands: the program is closing, nothing more is
            // copied or said.
            if (stopped)
                return;
        } else {
            out.Log(s.T(QStringLiteral("Databáze nemá žádné aktualizace.")));
        }
        out.Progress(100, 100);

        const QString iniPath = kv::resolvePath(s.Folder, s.IniUpdateFile);
        if (QFileInfo(iniPath).isFile()) {
            found = true;
            kv::IniFile programIni(kv::resolvePath(s.Folder, s.ProgramIniFile));
            for (const QString &section : programIni.CopySections(kv::IniFile(iniPath)))
                out.Log(s.T(QStringLiteral("Aktualizace ")) + section);
        } else {
            out.Log(s.T(QStringLiteral("Soubor INI nemá žádné aktualizace.")));
        }

        if (found)
            kv::ShowInformation(s.T(s.RestartMessage));
    }

private:
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw InOutError(QStringLiteral("Soubor \"%1\" nelze přečíst: %2").arg(path, file.errorString()));
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw InOutError(QStringLiteral("Soubor \"%1\" nelze přečíst: %2").arg(path, file.errorString()));
        return bytes;
    }

    void applyScript(const QStringList &lines)
    {
        readColumnSizes();
        bool isNew = false;
        for (const UpdateScriptStep &step : ParseUpdateScript(lines)) {
            scriptPercent = int(qint64(step.Line) * 100 / lines.size());
            out.Progress(scriptPercent, 0);
            if (stopRequested())
                return;
            if (step.kind == UpdateScriptStep::Kind::Header) {
                out.Log(step.Text);
                isNew = !recorded(step.Header.Number);
                if (!isNew)
                    out.Log(s.T(QStringLiteral(" --- již byla provedena.")));
            } else if (isNew) {
                applyBlock(step.Header, step.Sql);
            }
        }
    }

    // The character sizes of the history columns, 0 where unknown (a missing table: its
    // look-up and record then fail and are reported).
    void readColumnSizes()
    {
        columnSizes.fill(0);
        try {
            history.SetSQL(QStringLiteral("select %1 from %2 where 1 = 0").arg(HistoryColumnList, s.HistoryTable));
            history.Prepare();
            for (int i = 0; i < int(HistoryColumns.size()); ++i)
                columnSizes[size_t(i)] = history.Fields(i).Size();
        } catch (const db::DbError &) {
        }
        history.SetSQL(QString());
    }

    QString fitted(int column, const QString &value, const QString &number)
    {
        const int size = columnSizes[size_t(column)];
        if (size <= 0 || value.size() <= size)
            return value;
        out.Log(s.T(QStringLiteral("Aktualizace č. %1: text sloupce %2 byl zkrácen na %3 znaků."))
                    .arg(number, HistoryColumns[size_t(column)], QString::number(size)));
        return value.left(size);
    }

    // Whether the history knows the block. A look-up that fails counts it as new.
    bool recorded(const QString &number)
    {
        bool known = false;
        try {
            history.SetSQL(QStringLiteral("select upd_cis from %1 where upd_cis = :cis").arg(s.HistoryTable));
            history.ParamByName(QStringLiteral("cis")).SetString(number.left(columnSizes[0] > 0 ? columnSizes[0] : number.size()));
            history.Open();
            known = !history.Eof() && !history.Fields(0).AsString().isEmpty();
        } catch (const db::DbError &) {
            known = false;
        }
        history.Close();
        history.SetSQL(QString());
        return known;
    }

    void commit()
    {
        db::Transaction &tr = *s.Transaction;
        if (s.CommitRetaining) {
            if (tr.Active())
                tr.CommitRetaining();
        } else {
            tr.Commit();
        }
    }

    // Undoes what a failed commit left pending; the commit's own error is what gets reported.
    void rollback()
    {
        try {
            if (s.CommitRetaining)
                s.Transaction->RollbackRetaining();
            else
                s.Transaction->Rollback();
        } catch (const db::DbError &) {
        }
    }

    // The run ends: a termination signal came (the program is closing), or the connection is
    // gone, so that every further statement could only fail.
    bool stopRequested()
    {
        if (!stopped && (kv::StopRequested() || !s.Database->Connected()))
            stopped = true;
        return stopped;
    }

    // A block is recorded only when every statement of it succeeded. The first statement that
    // fails ends its block: the statements after it were written to follow it and run when the
    // block is tried again, and the block, not recorded, is tried again at the next showing.
    // The block's statements before it stay committed. Later blocks still run.
    void applyBlock(const UpdateBlockHeader &block, const QStringList &sql)
    {
        QStringList statements = SplitUpdateStatements(sql);
        // The text after a block's last COMMIT is usually nothing: a blank piece is not sent.
        statements.removeIf([](const QString &statement) { return statement.trimmed().isEmpty(); });
        for (int i = 0; i < statements.size(); ++i) {
            out.Progress(scriptPercent, i * 100 / statements.size());
            if (stopRequested())
                return;
            QString failure;
            try {
                script.SetSQL(statements[i]);
                script.ExecSQL();
            } catch (const db::DbError &e) {
                failure = e.Message();
            }
            // A statement that fails leaves nothing of itself; the commit after it ends the
            // transaction as after any other. A commit that fails is undone.
            try {
                commit();
            } catch (const db::DbError &e) {
                rollback();
                if (failure.isEmpty())
                    failure = e.Message();
            }
            if (!failure.isEmpty()) {
                script.SetSQL(QString());
                blockFailed(block, statements, i, failure);
                return;
            }
        }
        script.SetSQL(QString());
        record(block);
        out.Progress(scriptPercent, 100);
    }

    // Says which block and which of its statements failed, in Czech above the database's reason:
    // the ledger in a message box, the front-end in its log.
    void blockFailed(const UpdateBlockHeader &block, const QStringList &statements, int index, const QString &reason)
    {
        if (kv::StopRequested())
            return; // the program is closing: the failure of its last statement is not news
        const QString where = s.T(QStringLiteral("Aktualizace č. %1 se nezdařila v příkazu %2 z %3:"))
                                  .arg(block.Number, QString::number(index + 1), QString::number(statements.size()));
        const QString statement = ShortStatement(statements[index]);
        const QString notRecorded = s.T(QStringLiteral("Aktualizace nebyla zapsána jako provedená a její další příkazy se neprovedly."));
        const QString again = s.T(QStringLiteral("Po odstranění příčiny ji spusťte znovu."));
        if (s.ShowStatementErrors) {
            out.Log(where);
            kv::ShowError(QStringList{where, statement, QString(), reason, QString(), notRecorded, again}.join(u'\n'));
            return;
        }
        out.Log(s.T(QStringLiteral("!!!!! Chyba v aktualizaci  č.")) + block.Number);
        out.Log(QStringLiteral("!!!!! ") + where);
        out.Log(statement);
        out.Log(reason);
        out.Log(notRecorded);
        out.Log(again);
        out.Log(QString());
    }

    // A statement as a message quotes it: on one line, its first 300 characters.
    static QString ShortStatement(const QString &statement)
    {
        const QString text = statement.simplified();
        return text.size() > 300 ? text.left(300) + QStringLiteral(" …") : text;
    }

    void record(const UpdateBlockHeader &block)
    {
        const QString values[] = {block.Number, block.Description, QDate::currentDate().toString(kv::formats().shortDateFormat)};
        QString failure;
        try {
            history.SetSQL(QStringLiteral("insert into %1 (%2) values (:cis, :pop, :dat)").arg(s.HistoryTable, HistoryColumnList));
            for (int i = 0; i < int(HistoryColumns.size()); ++i)
                history.Params(i).SetString(fitted(i, values[i], block.Number));
            history.ExecSQL();
        } catch (const db::DbError &e) {
            failure = e.Message();
        }
        history.SetSQL(QString());
        if (failure.isEmpty()) {
            try {
                commit();
            } catch (const db::DbError &e) {
                rollback();
                failure = e.Message();
            }
        }
        if (!failure.isEmpty()) {
            const QString text = s.T(QStringLiteral("Aktualizaci č. %1 se nepodařilo zapsat do historie, při příštím spuštění bude provedena znovu."))
                                     .arg(block.Number);
            out.Log(text);
            out.Log(failure);
            kv::ShowError(text + u'\n' + failure);
        }
    }

    const UpdateSettings &s;
    UpdateOutput &out;
    db::Query script;
    db::Query history;
    std::array<int, 3> columnSizes{};
    int scriptPercent = 0;
    bool stopped = false;
};

} // namespace

void RunUpdate(const UpdateSettings &settings, UpdateOutput &output)
{
    Run(settings, output).run();
    // The scripts may have written the vocabulary: every text is looked up again.
    ForgetTranslations();
}
