#pragma once
// The one way the programs show a message box, ask for a text or show a window modally. Every
// call goes to the dialog backend in force: the real Qt dialogs (Czech buttons "Ano", "Ne",
// "Storno", "OK"; the first three are chosen with A, N and S, as in Czech dialogs) in the
// programs, a ScriptedDialogs object in tests (tests/support), which answers from a script and
// records what was shown.
//
// On the offscreen platform nobody can answer a real dialog, so there the real backend refuses
// (DialogScriptError) instead of waiting for ever: a test that shows a dialog must script it.
//
// A program told to end from outside (kv::StopRequested, platform/os/TerminationSignals.h) shows
// nothing more: every call returns at once what closing its dialog without a button gives (the
// escape answer of a message box, Cancel of a query, Rejected of a modal window) and the text
// goes to the error output. The boxes that wait when the signal comes are closed by
// CloseWaitingBoxes.
#include <QString>
#include <stdexcept>

#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace kv {

// The icon and default caption of a message box.
enum class MsgKind { Information, Warning, Error, Confirmation };

// The buttons a message box offers; its answer is one of them.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Button { Ok, Cancel, Yes, No };

// A dialog that could not be answered: the script ran out or did not fit, or a real dialog was
// asked for where nobody can answer it.
class DialogScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Where the seam sends its calls.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual Button message(MsgKind kind, const QString &caption, const QString &text, Buttons buttons) = 0;
    // A one-line text query; true on OK with the typed text in value, false on Cancel (value
    // unchanged).
    virtual bool query(const QString &caption, const QString &prompt, QString &value, bool password) = 0;
    // Shows the window modally and returns its result code.
    virtual int modal(QDialog &dialog) = 0;
};

// The backend in force.
DialogBackend &dialogBackend();
// Installs a backend and returns the one it replaces (nullptr stands for the real dialogs).
// The caller keeps ownership; ScriptedDialogs does this itself.
DialogBackend *setDialogBackend(DialogBackend *backend);

// Closes every message box and text query that waits for an answer, as closed without a
// button; their callers go on once the current turn of the event loop is over. Windows shown
// with ShowModal stay (kv::CloseModalsThen closes them in order).
void CloseWaitingBoxes();

// The caption a message box gets when the caller gives none.
QString defaultCaption(MsgKind kind);

// The caption of a button with its accelerator mark: "&Ano", "&Ne", "&Storno", "OK".
QString buttonCaption(Button button);

// The message box the real backend shows, not yet shown: the icon of the kind, the buttons
// with their captions, the first button the default one and the escape answer (Cancel when
// offered, else No, else OK) on Esc.
std::unique_ptr<QMessageBox> makeMessageBox(MsgKind kind, const QString &caption, const QString &text, Buttons buttons,
                                            QWidget *parent = nullptr);
// The answer of a box made by makeMessageBox once it has closed.
Button messageBoxAnswer(const QMessageBox &box, Buttons buttons);

// A message box with the given buttons; returns the button chosen. Closing the box without a
// button gives Cancel when offered, else No, else OK.
Button MessageDlg(const QString &text, MsgKind kind, Buttons buttons, const QString &caption = {});

void ShowInformation(const QString &text, const QString &caption = {});
void ShowWarning(const QString &text, const QString &caption = {});
void ShowError(const QString &text, const QString &caption = {});

// A question with the confirmation icon.
Button Confirm(const QString &text, Buttons buttons = Buttons::YesNo, const QString &caption = {});

// Asks for one line of text. value holds the default on entry and the typed text after OK;
// returns false on Cancel and leaves value alone.
bool InputQuery(const QString &caption, const QString &prompt, QString &value);
// The same with the typed characters hidden.
bool PasswordQuery(const QString &caption, const QString &prompt, QString &value);
// Asks for one line of text; returns the typed text, or the default on Cancel.
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue);

// Shows the window modally and returns its result code (QDialog::Accepted, Rejected or what
// the window passed to done()).
int ShowModal(QDialog &dialog);

// A file chosen in a file dialog shown through ShowModal; empty when cancelled. The dialog's
// objectName is name, so a test finds it; it starts in directory (the current directory when
// empty), offers the name filter ("Obrázky (*.png *.jpg)") and, when saving, adds defaultSuffix
// to a name typed without one. Opening offers existing files only.
enum class FileDialogMode { Open, Save };
QString ChooseFile(QWidget *parent, const QString &name, FileDialogMode mode, const QString &filter,
                   const QString &directory = {}, const QString &defaultSuffix = {});

} // namespace kv
