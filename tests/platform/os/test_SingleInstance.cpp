// The single-instance key: one running copy per program, user and desktop session (display).
#include "platform/os/SingleInstance.h"

#include <QByteArray>
#include <QHash>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets environment variables for one scope and puts the old values back.
class Environment {
public:
    void set(const char *name, const QByteArray &value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment()
    {
        for (auto it = m_saved.begin(); it != m_saved.end(); ++it)
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};

QString keyOn(const char *user, const QByteArray &display, const QByteArray &wayland = {})
{
    Environment env;
    env.set("USER", user);
    env.set("DISPLAY", display);
    env.set("WAYLAND_DISPLAY", wayland);
    return kv::SingleInstance::KeyFor(QStringLiteral("Kvora"));
}

TEST(SingleInstanceKey, OneCopyPerUserAndDesktop)
{
    const QString home = keyOn("novak", ":0");
    EXPECT_TRUE(home.startsWith("Kvora-"));
    EXPECT_EQ(keyOn("novak", ":0.1"), home) << "another screen of the same display";
    EXPECT_NE(keyOn("novak", ":1"), home) << "a second desktop of the same user";
    EXPECT_NE(keyOn("novak", ":10"), keyOn("novak", ":1"));
    EXPECT_NE(keyOn("dvorak", ":0"), home) << "another user";
    EXPECT_NE(keyOn("novak", ":0", "wayland-0"), home);
    EXPECT_EQ(keyOn("novak", {}), keyOn("novak", {})) << "without a display: one copy per user";
    EXPECT_NE(keyOn("novak", {}), home);
}

TEST(SingleInstanceKey, DesktopSessionNamesTheDisplay)
{
    Environment env;
    env.set("WAYLAND_DISPLAY", {});
    env.set("DISPLAY", "localhost:10.0");
    EXPECT_EQ(kv::SingleInstance::DesktopSession(), "localhost:10");
    env.set("DISPLAY", ":73");
    EXPECT_EQ(kv::SingleInstance::DesktopSession(), ":73");
    env.set("DISPLAY", {});
    EXPECT_EQ(kv::SingleInstance::DesktopSession(), "");
}

// The spellings of one X server's local socket are one desktop; a TCP connection ("localhost",
// often a display forwarded from another machine) or another host is not that desktop.
TEST(SingleInstanceKey, TheDisplayIsNamedAsItsServerIsReached)
{
    Environment env;
    env.set("WAYLAND_DISPLAY", {});
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Case {
        QByteArray display;
        QString session;
    };
    const Case cases[] = {
        {":88", ":88"},
        {":88.0", ":88"},
        {"unix:88", ":88"},
        {"unix:88.1", ":88"},
        {"unix/:88", ":88"},
        {host + "/unix:88", ":88"},
        {"/tmp/.X11-unix/X88", ":88"},
        {" :088 ", ":88"},
        {"localhost:88", "localhost:88"},
        {"stroj.example:88.0", "stroj.example:88"},
        {"jiny/unix:88", "jiny/unix:88"},
    };
    for (const Case &c : cases) {
        env.set("DISPLAY", c.display);
        EXPECT_EQ(kv::SingleInstance::DesktopSession(), c.session) << c.display.constData();
    }
    EXPECT_EQ(keyOn("novak", "unix:88"), keyOn("novak", ":88.0"));
    EXPECT_NE(keyOn("novak", "localhost:88"), keyOn("novak", ":88"));
}

} // namespace
