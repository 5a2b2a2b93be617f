#pragma once
// The guard against a second running copy of a program on the same desktop. The first copy
// listens on a local socket named by the key; a later copy finds it, asks it to come to the
// front, and ends. The key names the program, the user and the desktop session (the display), so
// the same user may run a copy on each of his desktops or virtual displays.
#include <QObject>
#include <QString>

class QLocalServer;

namespace kv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The key, as KeyFor gives it.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answers under the key; it has then been asked to come to the front.
    bool AskRunningCopy(int timeoutMs = 1000);
    // Makes this copy the running one; false when the key cannot be taken.
    bool Listen();

    // The key of the current user on the current desktop for a program name.
    static QString KeyFor(const QString &program);
    // The desktop session the program shows on: the X display as its server is reached, without
    // the screen number (":0.1", "unix:0" and "/tmp/.X11-unix/X0" are ":0"), and the Wayland
    // display; empty without either.
    static QString DesktopSession();

signals:
    // Another copy asked this one to come to the front.
    void activationRequested();

private:
    QString m_key;
    QLocalServer *m_server = nullptr;
};

} // namespace kv
