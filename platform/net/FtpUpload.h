#pragma once
// Sending one file to an FTP server over libcurl: log in, change to the target folder, store the
// file as "<name>.part", rename it to the name given once the server holds all of it, log out.
// A transfer that fails or is cancelled leaves the server's earlier file of that name as it was. TLS (explicit FTPS) is used whenever the server offers it,
// with the server's certificate checked; a server without it gets plain FTP.
//
// The upload runs on the calling thread. Its events arrive during the call; Progress is called
// often, also while the network is quiet, so a window may let its event loop run there (its log,
// progress bar and cancel button stay live) and cancels by returning false.
//
// The password goes to the server only: it is in no URL, no message and no event.
#include <QString>

#include <functional>

namespace kv::net {

// The server and the account an upload logs in with.
struct FtpServer {
    QString Host;
    int Port = 21;
    QString User;
    QString Password;
    QString Directory;    // the folder the file goes into, from the account's home ("www/Upload")
    bool Passive = false; // false: active mode, the server connects back to this machine
};

// What an upload tells while it runs; any of them may be empty.
struct FtpUploadEvents {
    std::function<void()> Connected;       // the server greeted
    std::function<void()> LoggedIn;        // the account was accepted
    std::function<void()> TransferStarted; // the server is ready to store the file
    // Bytes of the file sent so far of all; false cancels the upload.
    std::function<bool(qint64 sent, qint64 total)> Progress;
};

enum class FtpStatus {
    Sent,
    Cancelled,
    ConnectionFailed, // no server at that address, or it did not answer in time
    LoginRefused,
    DirectoryMissing, // the folder does not exist or the account may not enter it
    Failed,           // anything else: the file, the transfer, the server refused to store it
};

struct FtpResult {
    FtpStatus Status = FtpStatus::Failed;
    QString Message; // what the user is told, in Czech; empty when the file was sent
};

// Sends localFile as remoteName (a plain file name: no folders) into the server's Directory.
FtpResult UploadFile(const FtpServer &server, const QString &localFile, const QString &remoteName,
                     const FtpUploadEvents &events);

} // namespace kv::net
