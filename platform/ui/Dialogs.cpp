#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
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
    const char16_t *text;
};

std::vector<ButtonSpec> buttonsOf(Buttons buttons)
{
    const ButtonSpec ok{Button::Ok, QMessageBox::Ok, u"OK"};
    const ButtonSpec cancel{Button::Cancel, QMessageBox::Cancel, u"Storno"};
    const ButtonSpec yes{Button::Yes, QMessageBox::Yes, u"Ano"};
    const ButtonSpec no{Button::No, QMessageBox::No, u"Ne"};
    switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    }
    return {ok};
}

// The answer of a box that was closed without a button.
Button escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Button::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Button::Cancel;
    case Buttons::YesNo: return Button::No;
    }
    return Button::Ok;
}

bool nobodyCanAnswer()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

[[noreturn]] void refuse(const QString &what)
{
    const QString message = QStringLiteral("Dialog bez odpovědi (platforma offscreen): %1").arg(what);
    qCritical("%s", qPrintable(message));
    throw DialogScriptError(message.toStdString());
}

// The real dialogs.
class QtDialogs final : public DialogBackend {
public:
    Button message(MsgKind kind, const QString &caption, const QString &text, Buttons buttons) override
    {
        if (nobodyCanAnswer())
            refuse(text);
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (kind) {
        case MsgKind::Information: icon = QMessageBox::Information; break;
        case MsgKind::Warning: icon = QMessageBox::Warning; break;
        case MsgKind::Error: icon = QMessageBox::Critical; break;
        case MsgKind::Confirmation: icon = QMessageBox::Question; break;
        }
        QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        const auto specs = buttonsOf(buttons);
        for (const ButtonSpec &choice : specs) {
            QPushButton *b = box.addButton(choice.standard);
            b->setText(QString::fromUtf16(choice.text));
        }
        box.setDefaultButton(specs.front().standard);
        const Button escape = escapeAnswer(buttons);
        for (const ButtonSpec &choice : specs)
            if (choice.button == escape)
                box.setEscapeButton(choice.standard);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const ButtonSpec &choice : specs)
            if (choice.standard == clicked)
                return choice.button;
        return escape;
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
        dialog.setCancelButtonText(QStringLiteral("Storno"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }

    int modal(QDialog &dialog) override
    {
        if (nobodyCanAnswer())
            refuse(dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName());
        return dialog.exec();
    }
};

QtDialogs &realDialogs()
{
    static QtDialogs instance;
    return instance;
}

DialogBackend *g_backend = nullptr;

} // namespace

DialogBackend &dialogBackend()
{
    return g_backend ? *g_backend : realDialogs();
}

DialogBackend *setDialogBackend(DialogBackend *backend)
{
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

Button MessageDlg(const QString &text, MsgKind kind, Buttons buttons, const QString &caption)
{
    return dialogBackend().message(kind, caption.isEmpty() ? defaultCaption(kind) : caption, text, buttons);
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
    return dialogBackend().query(caption, prompt, value, false);
}

bool PasswordQuery(const QString &caption, const QString &prompt, QString &value)
{
    return dialogBackend().query(caption, prompt, value, true);
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    QString value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

int ShowModal(QDialog &dialog)
{
    return dialogBackend().modal(dialog);
}

} // namespace kv
