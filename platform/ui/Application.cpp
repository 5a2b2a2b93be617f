#include "Application.h"

#include "Dialogs.h"
#include "EmptyPaste.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace kv {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Nothing to paste: the text area would end the program reading it.
    if (IsEmptyPaste(receiver, event))
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    return false;
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // Our exceptions (the database layer's DbError among them) carry their message in what()
        // as UTF-8.
        return QStringLiteral("Nastala chyba: %1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
    }
    return QStringLiteral("Nastala neznámá chyba.");
}

void showException(std::exception_ptr error) noexcept
{
    static bool showing = false;
    const QString message = exceptionMessage(error);
    if (showing) {
        qWarning("%s", qPrintable(message));
        return;
    }
    showing = true;
    try {
        ShowError(message);
    } catch (...) {
        qCritical("%s", qPrintable(message));
    }
    showing = false;
}

void chooseGuiPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qgetenv("XDG_SESSION_TYPE") == "wayland";
    qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;wayland;offscreen");
}

QTranslator *installQtTranslation()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace kv
