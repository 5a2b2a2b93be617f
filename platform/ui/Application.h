#pragma once
// The application object of both programs. An exception that escapes an event handler or a slot
// does not end the program: it is shown in an error message box ("Nastala chyba: " and the
// message) and the event loop goes on.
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

// Loads Qt's own Czech texts (buttons of standard dialogs, print preview, file dialogs) from
// Qt's translation folder and installs them in the application. Returns the installed
// translator (owned by the application), or nullptr when the translation is not there.
QTranslator *installQtTranslation();

} // namespace kv
