// The database server's services (Services.h) over the service manager of the Firebird client.
#include "Services.h"

#include "Database.h"
#include "FbCore.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QSysInfo>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace Firebird;

namespace db {

DatabaseAddress SplitDatabaseName(const QString &name)
{
    // "host:path" and "host/port:path" name a server; a path that starts with '/' or '.', and a
    // Windows drive letter ("C:\..."), are files of this machine.
    const qsizetype colon = name.indexOf(u':');
    if (colon > 1 && !name.startsWith(u'/') && !name.startsWith(u'.'))
        return {name.left(colon), name.mid(colon + 1)};
    return {QString(), name};
}

bool ServerOnThisMachine(const QString &server)
{
    const QString host = server.section(u'/', 0, 0).toLower();
    if (host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("::1") || host == QLatin1String("[::1]"))
        return true;
    // This machine's name as the system gives it, or its first part ("pc1" of "pc1.firma.cz").
    const QString self = QSysInfo::machineHostName().toLower();
    return !self.isEmpty() && (host == self || host == self.section(u'.', 0, 0));
}

QString PathOnThisMachine(const QString &name)
{
    const DatabaseAddress address = SplitDatabaseName(name);
    return ServerOnThisMachine(address.Server) ? address.Path : QString();
}

namespace {

// One attachment to a service manager with a status of its own, so that a worker thread may
// hold it while the GUI thread uses the database layer's shared status.
class ServiceSession {
public:
    ServiceSession(const QString &server, const ServiceLogin &login) : m_status(fb::master()->getStatus())
    {
        const QByteArray manager = (server.isEmpty() ? QString() : server + u':').toUtf8() + "service_mgr";
        run([&] {
            IXpbBuilder *spb = fb::util()->getXpbBuilder(&m_status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            Release release{spb};
            // Every name of the session (user, files, output) travels in UTF-8.
            spb->insertTag(&m_status, isc_spb_utf8_filename);
            spb->insertString(&m_status, isc_spb_user_name, login.UserName.toUtf8().constData());
            if (!login.Password.isEmpty())
                spb->insertString(&m_status, isc_spb_password, login.Password.toUtf8().constData());
            m_service = fb::master()->getDispatcher()->attachServiceManager(
                &m_status, manager.constData(), spb->getBufferLength(&m_status), spb->getBuffer(&m_status));
        });
    }

    ~ServiceSession()
    {
        if (m_service) {
            try {
                m_service->detach(&m_status);
            } catch (const FbException &) {
                m_service->release();
            }
        }
        m_status.dispose();
    }

    ServiceSession(const ServiceSession &) = delete;
    ServiceSession &operator=(const ServiceSession &) = delete;

    // Starts the action the builder holds, then reads the output line by line until the service
    // ends. An error the service meets comes back with the query that follows it.
    // The service has done its work only when its output holds finishedLine: a restore from a
    // backup cut short ends without an error (the embedded engine asks its own terminal for the
    // next volume and gives up), having made a database without the rows that were missing.
    template <typename Fill>
    void runToEnd(Fill &&fill, const ServiceOutput &output, const QString &finishedLine)
    {
        run([&] {
            IXpbBuilder *spb = fb::util()->getXpbBuilder(&m_status, IXpbBuilder::SPB_START, nullptr, 0);
            Release release{spb};
            fill(spb, &m_status);
            spb->insertTag(&m_status, isc_spb_verbose);
            m_service->start(&m_status, spb->getBufferLength(&m_status), spb->getBuffer(&m_status));
        });

        // A query waits at most a second for a line; an empty answer flagged "not ready" or
        // "timed out" means the service is still working, an empty one without a flag its end.
        // A service that asks for input has met the end of its backup file early (a file cut
        // short: gbak asks for the next volume); nobody can answer it, so that is a failure.
        const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
        const unsigned char request[] = {isc_info_svc_stdin, isc_info_svc_line};
        // The answer's length travels as 16 bits; one line is far shorter.
        std::vector<unsigned char> buffer(16 * 1024);
        QString lastLine;
        bool finished = false;
        for (;;) {
            run([&] {
                m_service->query(&m_status, sizeof send, send, sizeof request, request, unsigned(buffer.size()),
                                 buffer.data());
            });
            const unsigned char *p = buffer.data();
            const unsigned char *end = p + buffer.size();
            bool lineEmpty = true, waiting = false, wantsInput = false;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_stdin) {
                    wantsInput = isc_portable_integer(p, 4) > 0;
                    p += 4;
                } else if (item == isc_info_svc_line) {
                    const int length = int(isc_portable_integer(p, 2));
                    p += 2;
                    if (length > 0) {
                        lineEmpty = false;
                        lastLine = QString::fromUtf8(reinterpret_cast<const char *>(p), length).trimmed();
                        finished = finished || lastLine.contains(finishedLine);
                        if (output)
                            output(lastLine);
                    }
                    p += length;
                } else if (item == isc_info_svc_timeout || item == isc_info_data_not_ready) {
                    waiting = true;
                } else if (item == isc_info_truncated) {
                    break;
                } else {
                    throw DbError(QStringLiteral("Služba databázového serveru odpověděla neočekávaně (%1).").arg(int(item)));
                }
            }
            if (wantsInput)
                throw DbError(IncompleteText(lastLine));
            if (lineEmpty && !waiting)
                break;
        }
        if (!finished)
            throw DbError(IncompleteText(lastLine));
    }

    static QString IncompleteText(const QString &lastLine)
    {
        return QStringLiteral("Soubor zálohy je neúplný nebo poškozený: služba databázového serveru skončila "
                              "dřív, než práci dokončila. Poslední hlášení: %1")
            .arg(lastLine.isEmpty() ? QStringLiteral("žádné") : lastLine);
    }

private:
    struct Release {
        IXpbBuilder *builder;
        ~Release() { builder->dispose(); }
    };

    template <typename F>
    void run(F &&f)
    {
        try {
            f();
        } catch (const FbException &e) {
            DbError error = fb::errorOf(e.getStatus(), true);
            m_status.clearException();
            throw error;
        }
    }

    ThrowStatusWrapper m_status;
    IService *m_service = nullptr;
};

// The service's option bits for the options of Services.h.
using OptionBits = std::initializer_list<std::pair<unsigned, unsigned>>;

const OptionBits BackupBits = {
    {BackupOption::IgnoreChecksums, isc_spb_bkp_ignore_checksums},
    {BackupOption::IgnoreLimbo, isc_spb_bkp_ignore_limbo},
    {BackupOption::MetadataOnly, isc_spb_bkp_metadata_only},
    {BackupOption::NoGarbageCollection, isc_spb_bkp_no_garbage_collect},
    {BackupOption::OldMetadataDesc, isc_spb_bkp_old_descriptions},
    {BackupOption::NonTransportable, isc_spb_bkp_non_transportable},
    {BackupOption::ConvertExtTables, isc_spb_bkp_convert},
};

const OptionBits RestoreBits = {
    {RestoreOption::DeactivateIndexes, isc_spb_res_deactivate_idx},
    {RestoreOption::NoShadow, isc_spb_res_no_shadow},
    {RestoreOption::NoValidityCheck, isc_spb_res_no_validity},
    {RestoreOption::OneRelationAtATime, isc_spb_res_one_at_a_time},
    {RestoreOption::Replace, isc_spb_res_replace},
    {RestoreOption::CreateNewDB, isc_spb_res_create},
    {RestoreOption::UseAllSpace, isc_spb_res_use_all_space},
};

unsigned serviceBits(unsigned options, const OptionBits &map)
{
    unsigned bits = 0;
    for (const auto &[option, bit] : map)
        if (options & option)
            bits |= bit;
    return bits;
}

// A backup or a restore: both name the database, the backup file and their options.
void runAction(unsigned char action, const QString &databaseName, const QString &backupFile, unsigned bits,
               const ServiceLogin &login, const ServiceOutput &output)
{
    const DatabaseAddress address = SplitDatabaseName(databaseName);
    ServiceSession session(address.Server, login);
    session.runToEnd(
        [&](IXpbBuilder *spb, ThrowStatusWrapper *st) {
            spb->insertTag(st, action);
            spb->insertString(st, isc_spb_dbname, address.Path.toUtf8().constData());
            spb->insertString(st, isc_spb_bkp_file, backupFile.toUtf8().constData());
            spb->insertInt(st, isc_spb_options, int(bits));
        },
        output,
        action == isc_action_svc_backup ? QStringLiteral("committing, and finishing")
                                        : QStringLiteral("finishing, closing, and going home"));
}

} // namespace

void BackupDatabase(const QString &databaseName, const QString &backupFile, unsigned options,
                    const ServiceLogin &login, const ServiceOutput &output)
{
    runAction(isc_action_svc_backup, databaseName, backupFile, serviceBits(options, BackupBits), login, output);
}

void RestoreDatabase(const QString &backupFile, const QString &databaseName, unsigned options,
                     const ServiceLogin &login, const ServiceOutput &output)
{
    runAction(isc_action_svc_restore, databaseName, backupFile, serviceBits(options, RestoreBits), login, output);
}

int OtherAttachmentCount(const QString &databaseName, const ServiceLogin &login)
{
    Database database;
    database.SetDatabaseName(databaseName);
    database.SetParam(QStringLiteral("user_name"), login.UserName);
    database.SetParam(QStringLiteral("password"), login.Password);
    database.Open();
    Transaction transaction(&database);
    Query query(&database, &transaction);
    // The process of an attachment is the client's for a server connection and the engine's own
    // for an embedded one; the engine's own workers (garbage collector, cache writer) are system
    // attachments.
    query.SetSQL(QStringLiteral("select count(*) from mon$attachments where mon$system_flag = 0 "
                                "and coalesce(mon$remote_pid, mon$server_pid) <> :pid"));
    query.ParamByName(QStringLiteral("pid")).SetInteger(QCoreApplication::applicationPid());
    query.Open();
    const int count = int(query.Fields(0).AsInteger());
    transaction.Commit();
    return count;
}

} // namespace db
