/*
 * Sends every message box, text query and modal dialog through a replaceable backend, which by
 * default is the real Qt dialogs with Czech captions. The public helpers first check
 * StopRequested: when the program is ending, they log the text and return the escape answer
 * without showing anything. Otherwise they call dialogBackend(). The real backend refuses on the
 * offscreen platform by throwing DialogScriptError, and it records each waiting box and query on a
 * shared stack so CloseWaitingBoxes can reject them. makeMessageBox and messageBoxAnswer map the
 * Buttons sets to Qt standard buttons and back.
 */
#include "Dialogs.h"

#include "platform/os/TerminationSignals.h"

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace kv {
namespace {

struct ButtonSpec {
    Button button;
    QMessageBox::StandardButton standard;
};

// The order matters: makeMessageBox makes the first entry the default button, which is OK or Yes.
std::vector<ButtonSpec> buttonsOf(Buttons buttons)
{
    const ButtonSpec ok{Button::Ok, QMessageBox::Ok};
    const ButtonSpec cancel{Button::Cancel, QMessageBox::Cancel};
    const ButtonSpec yes{Button::Yes, QMessageBox::Yes};
    const ButtonSpec no{Button::No, QMessageBox::No};
    switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    }
    // Reached only for a value outside the enum's cases, which gets a single OK button.
    return {ok};
}

// The answer of a box that was closed without a button.
Button escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Button::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Button::Cancel;
    // With no Cancel present, closing a Yes/No box answers No.
    case Buttons::YesNo: return Button::No;
    }
    return Button::Ok;
}

bool nobodyCanAnswer()
{
    // The offscreen platform shows no window, so nothing could click a box shown there.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

[[noreturn]] void refuse(const QString &what)
{
    const QString message = QStringLiteral("Dialog bez odpovědi (platforma offscreen): %1").arg(what);
    qCritical("%s", qPrintable(message));
    // Throws instead of returning an answer, so an offscreen run stops at the first dialog that
    // would need one.
    throw DialogScriptError(message.toStdString());
}

// The message boxes and text queries of the real backend that wait for an answer, innermost
// last.
std::vector<QPointer<QDialog>> &waitingBoxes()
{
    // QPointer entries become null when their dialog is destroyed, so a stale entry is never
    // dereferenced.
    static std::vector<QPointer<QDialog>> boxes;
    return boxes;
}

// Runs a box of the real backend, known to CloseWaitingBoxes while it waits.
int execBox(QDialog &box)
{
    waitingBoxes().emplace_back(&box);
    const int result = box.exec();
    // After exec returns, whether the box was answered or rejected by CloseWaitingBoxes, this box
    // and any destroyed ones are removed. Boxes still waiting keep their place.
    std::erase_if(waitingBoxes(), [&box](const QPointer<QDialog> &b) { return b.isNull() || b == &box; });
    return result;
}

// The real dialogs.
class QtDialogs final : public DialogBackend {
public:
    Button message(MsgKind kind, const QString &caption, const QString &text, Buttons buttons) override
    {
        if (nobodyCanAnswer())
            refuse(text);
        // The active window may be null, and the box is then top-level.
        const auto box = makeMessageBox(kind, caption, text, buttons, QApplication::activeWindow());
        execBox(*box);
        // The answer comes from the clicked button, or the escape answer when no listed button
        // matches.
        return messageBoxAnswer(*box, buttons);
    }

    bool query(const QString &caption, const QString &prompt, QString &value, bool password) override
    {
        if (nobodyCanAnswer())
            refuse(prompt);
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        dialog.setOkButtonText(QStringLiteral("OK"));
        // OK and Cancel are given the same captions as in the message boxes.
        dialog.setCancelButtonText(buttonCaption(Button::Cancel));
        if (execBox(dialog) != QDialog::Accepted)
            return false;
        // value changes only on OK; on Cancel the caller's text stays untouched.
        value = dialog.textValue();
        return true;
    }

    int modal(QDialog &dialog) override
    {
        if (nobodyCanAnswer())
            refuse(dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName());
        // Modal dialogs are not put on the waiting stack, so CloseWaitingBoxes does not reject
        // them.
        return dialog.exec();
    }
};

QtDialogs &realDialogs()
{
    static QtDialogs instance;
    return instance;
}

// While this is null, dialogBackend() falls back to the real dialogs.
DialogBackend *g_backend = nullptr;

} // namespace

DialogBackend &dialogBackend()
{
    return g_backend ? *g_backend : realDialogs();
}

DialogBackend *setDialogBackend(DialogBackend *backend)
{
    // The previous backend comes back so a caller can restore it later; passing nullptr returns to
    // the real dialogs.
    DialogBackend *previous = g_backend;
    g_backend = backend;
    return previous;
}

QString defaultCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QStringLiteral("Informace");
    case MsgKind::Warning: return QStringLiteral("Varování");
    case MsgKind::Error: return QStringLiteral("Chyba");
    case MsgKind::Confirmation: return QStringLiteral("Potvrzení");
    }
    return {};
}

QString buttonCaption(Button button)
{
    // The accelerator marks make a plain A, N or S choose the button in a message box.
    switch (button) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("&Storno");
    case Button::Yes: return QStringLiteral("&Ano");
    case Button::No: return QStringLiteral("&Ne");
    }
    return {};
}

std::unique_ptr<QMessageBox> makeMessageBox(MsgKind kind, const QString &caption, const QString &text, Buttons buttons,
                                            QWidget *parent)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MsgKind::Information: icon = QMessageBox::Information; break;
    case MsgKind::Warning: icon = QMessageBox::Warning; break;
    case MsgKind::Error: icon = QMessageBox::Critical; break;
    case MsgKind::Confirmation: icon = QMessageBox::Question; break;
    }
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::NoButton, parent);
    const auto specs = buttonsOf(buttons);
    for (const ButtonSpec &choice : specs)
        box->addButton(choice.standard)->setText(buttonCaption(choice.button));
    // The first button (OK or Yes) is the default, so Enter chooses it.
    box->setDefaultButton(specs.front().standard);
    const Button escape = escapeAnswer(buttons);
    // Escape gives the escape answer: OK for a single OK, No for Yes/No, and Cancel otherwise.
    for (const ButtonSpec &choice : specs)
        if (choice.button == escape)
            box->setEscapeButton(choice.standard);
    return box;
}

Button messageBoxAnswer(const QMessageBox &box, Buttons buttons)
{
    // The clicked button is looked up among this set's buttons. If none matches, the escape answer
    // is given.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec &choice : buttonsOf(buttons))
        if (choice.standard == clicked)
            return choice.button;
    return escapeAnswer(buttons);
}

namespace {

// Whether the program is ending from outside: then nobody is there to answer, so nothing is
// shown and nothing waits; what would have been shown goes to the error output.
bool nobodyWillAnswer(const QString &what)
{
    // When no stop is requested, the dialog is shown as usual and nothing is logged.
    if (!StopRequested())
        return false;
    qWarning("%s", qUtf8Printable(what));
    return true;
}

} // namespace

void CloseWaitingBoxes()
{
    // Each box's own loop ends once this turn of the event loop is over, innermost first.
    const std::vector<QPointer<QDialog>> boxes = waitingBoxes();
    // Works on a copy, so a change to the stack while boxes are rejected cannot disturb the walk.
    // The walk runs from the innermost box outward.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (!it->isNull())
            (*it)->reject();
}

Button MessageDlg(const QString &text, MsgKind kind, Buttons buttons, const QString &caption)
{
    const QString shownCaption = caption.isEmpty() ? defaultCaption(kind) : caption;
    // The log line reads "caption: text", using the caption that would have been shown.
    if (nobodyWillAnswer(shownCaption + QStringLiteral(": ") + text))
        return escapeAnswer(buttons);
    return dialogBackend().message(kind, shownCaption, text, buttons);
}

void ShowInformation(const QString &text, const QString &caption)
{
    MessageDlg(text, MsgKind::Information, Buttons::Ok, caption);
}

void ShowWarning(const QString &text, const QString &caption)
{
    MessageDlg(text, MsgKind::Warning, Buttons::Ok, caption);
}

void ShowError(const QString &text, const QString &caption)
{
    MessageDlg(text, MsgKind::Error, Buttons::Ok, caption);
}

Button Confirm(const QString &text, Buttons buttons, const QString &caption)
{
    return MessageDlg(text, MsgKind::Confirmation, buttons, caption);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    if (nobodyWillAnswer(caption + QStringLiteral(": ") + prompt))
        return false;
    return dialogBackend().query(caption, prompt, value, false);
}

bool PasswordQuery(const QString &caption, const QString &prompt, QString &value)
{
    if (nobodyWillAnswer(caption + QStringLiteral(": ") + prompt))
        return false;
    return dialogBackend().query(caption, prompt, value, true);
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    // On Cancel, or when nothing can be shown, the default comes back, so a caller cannot tell
    // Cancel from an unchanged OK.
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

int ShowModal(QDialog &dialog)
{
    // While the program is being stopped, every modal dialog gives Rejected without being shown.
    if (nobodyWillAnswer(dialog.windowTitle()))
        return QDialog::Rejected;
    return dialogBackend().modal(dialog);
}

QString ChooseFile(QWidget *parent, const QString &name, FileDialogMode mode, const QString &filter,
                   const QString &directory, const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool open = mode == FileDialogMode::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Open needs an existing file, while save accepts a new name, to which defaultSuffix is added
    // when the typed name has no suffix.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    if (!directory.isEmpty())
        dialog.setDirectory(directory);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    if (ShowModal(dialog) != QDialog::Accepted)
        return {};
    // Only the first selected file is returned; it is empty on Cancel or when nothing was
    // selected.
    return dialog.selectedFiles().value(0);
}

} // namespace kv
