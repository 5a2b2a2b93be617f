#pragma once
// The guard against a second running copy of a program on the same desktop. The first copy
// listens on a local socket named by the key; a later copy finds it, asks it to come to the
// front, and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace kv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The key names the program and the user, e.g. "Kvora-" + user name.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answers under the key; it has then been asked to come to the front.
    bool AskRunningCopy(int timeoutMs = 1000);
    // Makes this copy the running one; false when the key cannot be taken.
    bool Listen();

    // The key of the current user for a program name.
    static QString KeyFor(const QString &program);

signals:
    // Another copy asked this one to come to the front.
    void activationRequested();

private:
    QString m_key;
    QLocalServer *m_server = nullptr;
};

} // namespace kv
