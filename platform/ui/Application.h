#pragma once
// The application object of both programs. An exception that escapes an event handler or a slot
// does not end the program: it is shown in an error message box ("Nastala chyba: " and the
// message) and the event loop goes on. A paste of a clipboard that offers nothing into a text
// area is dropped before it reaches the area (EmptyPaste.h).
#include <QApplication>

#include <exception>

class QTranslator;

namespace kv {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The text an error box shows for an exception: "Nastala chyba: " and its message (a database
// error's message, what() of any std::exception, taken as UTF-8), or "Nastala neznámá chyba."
QString exceptionMessage(std::exception_ptr error);

// Shows the exception in an error message box through the dialog seam. Never throws: when the
// box itself cannot be shown, the message goes to the log. While one such box is up, further
// exceptions are only logged, so a failing paint handler cannot pile boxes up.
void showException(std::exception_ptr error) noexcept;

// Call before the application object exists. Unless QT_QPA_PLATFORM names the platform, the
// desktop's platforms are tried in turn and the offscreen platform last, so that a start without
// a display (no DISPLAY, a display that cannot be reached) never aborts: it runs where nobody can
// answer a dialog, and the programs record their error and end.
void chooseGuiPlatform();

// Loads Qt's own Czech texts (buttons of standard dialogs, print preview, file dialogs) from
// Qt's translation folder and installs them in the application. Returns the installed
// translator (owned by the application), or nullptr when the translation is not there.
QTranslator *installQtTranslation();

} // namespace kv
