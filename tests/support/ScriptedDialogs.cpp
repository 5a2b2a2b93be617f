#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>

namespace kv {
namespace {

QString buttonText(Button button)
{
    switch (button) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("Storno");
    case Button::Yes: return QStringLiteral("Ano");
    case Button::No: return QStringLiteral("Ne");
    }
    return {};
}

bool offers(Buttons buttons, Button button)
{
    switch (buttons) {
    case Buttons::Ok: return button == Button::Ok;
    case Buttons::OkCancel: return button == Button::Ok || button == Button::Cancel;
    case Buttons::YesNo: return button == Button::Yes || button == Button::No;
    case Buttons::YesNoCancel: return button == Button::Yes || button == Button::No || button == Button::Cancel;
    }
    return false;
}

QString kindText(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QStringLiteral("informace");
    case MsgKind::Warning: return QStringLiteral("varování");
    case MsgKind::Error: return QStringLiteral("chyba");
    case MsgKind::Confirmation: return QStringLiteral("dotaz");
    }
    return {};
}

} // namespace

QString ShownDialog::describe() const
{
    switch (type) {
    case Type::Message:
        return QStringLiteral("zpráva (%1) \"%2\": \"%3\"").arg(kindText(kind), caption, text);
    case Type::Query:
        return QStringLiteral("dotaz na text \"%1\": \"%2\"").arg(caption, text);
    case Type::Modal:
        return QStringLiteral("modální okno %1 \"%2\"").arg(text, caption);
    }
    return {};
}

QString ScriptedDialogs::Step::describe() const
{
    switch (kind) {
    case Kind::Answer: return QStringLiteral("odpověď %1").arg(buttonText(button));
    case Kind::Text: return QStringLiteral("text \"%1\"").arg(text);
    case Kind::Modal: return QStringLiteral("modální okno %1").arg(text.isEmpty() ? QStringLiteral("(libovolné)") : text);
    }
    return {};
}

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = setDialogBackend(this);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogBackend(m_previous);
}

ScriptedDialogs &ScriptedDialogs::answer(Button button)
{
    Step step;
    step.kind = Step::Kind::Answer;
    step.button = button;
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::type(const QString &text)
{
    Step step;
    step.kind = Step::Kind::Text;
    step.text = text;
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::modal(std::function<void(QDialog &)> fill, const QString &expected)
{
    Step step;
    step.kind = Step::Kind::Modal;
    step.text = expected;
    step.fill = std::move(fill);
    m_steps.push_back(std::move(step));
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const ShownDialog &shown : m_shown)
        result.append(shown.text);
    return result;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList result;
    for (const ShownDialog &shown : m_shown)
        if (shown.type == ShownDialog::Type::Message)
            result.append(shown.text);
    return result;
}

bool ScriptedDialogs::wasShown(const QString &text) const
{
    return texts().contains(text);
}

QStringList ScriptedDialogs::pending() const
{
    QStringList result;
    for (const Step &step : m_steps)
        result.append(step.describe());
    return result;
}

void ScriptedDialogs::note(const QString &failure)
{
    m_failures.append(failure);
    if (m_onFailure)
        m_onFailure(failure);
}

void ScriptedDialogs::fail(const QString &failure)
{
    note(failure);
    throw DialogScriptError(failure.toStdString());
}

ScriptedDialogs::Step ScriptedDialogs::take(const ShownDialog &what)
{
    if (m_steps.empty())
        fail(QStringLiteral("Skript nemá odpověď na: %1").arg(what.describe()));
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

Button ScriptedDialogs::message(MsgKind kind, const QString &caption, const QString &text, Buttons buttons)
{
    ShownDialog shown;
    shown.type = ShownDialog::Type::Message;
    shown.kind = kind;
    shown.buttons = buttons;
    shown.caption = caption;
    shown.text = text;
    const qsizetype index = m_shown.size();
    m_shown.append(shown);
    if (buttons == Buttons::Ok) {
        m_shown[index].answer = buttonText(Button::Ok);
        return Button::Ok;
    }
    const Step step = take(shown);
    if (step.kind != Step::Kind::Answer || !offers(buttons, step.button))
        fail(QStringLiteral("Skript odpovídá %1 na: %2").arg(step.describe(), shown.describe()));
    m_shown[index].answer = buttonText(step.button);
    return step.button;
}

bool ScriptedDialogs::query(const QString &caption, const QString &prompt, QString &value, bool password)
{
    ShownDialog shown;
    shown.type = ShownDialog::Type::Query;
    shown.password = password;
    shown.caption = caption;
    shown.text = prompt;
    shown.value = value;
    const qsizetype index = m_shown.size();
    m_shown.append(shown);
    const Step step = take(shown);
    if (step.kind == Step::Kind::Text) {
        value = step.text;
        m_shown[index].answer = step.text;
        return true;
    }
    if (step.kind == Step::Kind::Answer && (step.button == Button::Ok || step.button == Button::Cancel)) {
        m_shown[index].answer = buttonText(step.button);
        return step.button == Button::Ok;
    }
    fail(QStringLiteral("Skript odpovídá %1 na: %2").arg(step.describe(), shown.describe()));
}

int ScriptedDialogs::modal(QDialog &dialog)
{
    ShownDialog shown;
    shown.type = ShownDialog::Type::Modal;
    shown.caption = dialog.windowTitle();
    shown.text = dialog.objectName();
    const qsizetype index = m_shown.size();
    m_shown.append(shown);
    const Step step = take(shown);
    if (step.kind != Step::Kind::Modal)
        fail(QStringLiteral("Skript odpovídá %1 na: %2").arg(step.describe(), shown.describe()));

    QPointer<QDialog> guard(&dialog);
    const QDialog *key = &dialog;
    m_handled.insert(key);
    struct Release {
        QSet<const QDialog *> &set;
        const QDialog *key;
        ~Release() { set.remove(key); }
    } release{m_handled, key};

    // As QDialog::exec() does: no result yet, then the window shows and its showing work runs.
    dialog.setResult(0);
    dialog.show();
    try {
        step.fill(dialog);
    } catch (...) {
        if (guard && guard->isVisible())
            guard->reject();
        throw;
    }
    if (!guard)
        return QDialog::Rejected;
    const bool leftOpen = dialog.isVisible();
    if (leftOpen)
        dialog.reject();
    m_shown[index].answer = QString::number(dialog.result());
    if (leftOpen)
        fail(QStringLiteral("Test nechal otevřené %1").arg(shown.describe()));
    return dialog.result();
}

bool ScriptedDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // A progress window is modal but does not wait; everything else modal would block.
        if (dialog && dialog->isWindow() && dialog->isModal() && !m_handled.contains(dialog)
            && !qobject_cast<QProgressDialog *>(dialog)) {
            note(QStringLiteral("Modální okno %1 \"%2\" ukázáno mimo ShowModal; zavřeno")
                     .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()));
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv
