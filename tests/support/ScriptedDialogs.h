#pragma once
// The dialog backend of tests. While an object of this class lives it answers every message box,
// text query and modal window of the code under test from a script, in order, and records what
// was shown:
//
//     kv::ScriptedDialogs dialogs;
//     dialogs.yes().type("Novák").modal<T_frmFaktura>([](T_frmFaktura &w) {
//         w.findChild<QLineEdit *>("edtCislo")->setText("1");
//         w.accept();
//     });
//     ... run the code under test ...
//     EXPECT_TRUE(dialogs.wasShown("Uložit změny?"));
//
// - A message box that offers only OK (information, warning, error) is recorded and acknowledged
//   without using a step. Any other box takes the next step, which must be one of its buttons.
// - A text query takes the next step: type(text) answers OK with that text, ok() answers OK with
//   the offered default, cancel() cancels.
// - A modal window takes the next step, which must be modal(fill). The window is shown (so its
//   showing work runs), handed to fill, which fills it and closes it (accept(), reject(), done()
//   or a click on a button that closes it); ShowModal returns its result code.
// - A dialog that the script cannot answer (no step left, a step of the wrong kind, a button the
//   box does not offer, a window the fill left open) is a failure: it is recorded, passed to the
//   failure handler and thrown as DialogScriptError, so the code under test never waits.
// - A modal QDialog shown past the seam (exec() called directly) is a failure too; it is
//   rejected at once so that nothing blocks.
//
// tests/support/DialogScript.h wraps this for GoogleTest (failures and unused steps fail the test).
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <deque>
#include <functional>

namespace kv {

// One dialog the code under test showed.
struct ShownDialog {
    enum class Type { Message, Query, Modal };
    Type type = Type::Message;
    MsgKind kind = MsgKind::Information; // a message box's icon
    Buttons buttons = Buttons::Ok;       // a message box's buttons
    bool password = false;               // a text query with hidden characters
    QString caption;                     // the window title
    QString text;                        // the message, the query's prompt, the modal window's objectName
    QString value;                       // the text a query offered
    QString answer;                      // "Ano", "Ne", "Storno", "OK", the typed text, a modal result code

    QString describe() const;
};

class ScriptedDialogs : public QObject, public DialogBackend {
public:
    ScriptedDialogs();  // installs itself as the backend
    ~ScriptedDialogs() override; // puts the previous backend back
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Steps of the script, used in the order they were added.
    ScriptedDialogs &answer(Button button);
    ScriptedDialogs &yes() { return answer(Button::Yes); }
    ScriptedDialogs &no() { return answer(Button::No); }
    ScriptedDialogs &cancel() { return answer(Button::Cancel); }
    ScriptedDialogs &ok() { return answer(Button::Ok); }
    ScriptedDialogs &type(const QString &text);
    ScriptedDialogs &modal(std::function<void(QDialog &)> fill, const QString &expected = {});
    // A modal window that must be a Window; fill receives it as one.
    template <class Window, class Fill>
    ScriptedDialogs &modal(Fill fill)
    {
        const QString name = QString::fromLatin1(Window::staticMetaObject.className());
        return modal(
            [this, fill, name](QDialog &dialog) {
                auto *window = dynamic_cast<Window *>(&dialog);
                if (!window)
                    fail(QStringLiteral("Čekáno modální okno %1, ukázáno %2").arg(name, QString::fromLatin1(dialog.metaObject()->className())));
                fill(*window);
            },
            name);
    }

    // What was shown, in order.
    const QList<ShownDialog> &shown() const { return m_shown; }
    QStringList texts() const;
    // The texts of the message boxes alone, without queries and modal windows.
    QStringList messages() const;
    bool wasShown(const QString &text) const;
    void clearShown() { m_shown.clear(); }

    // Steps not used yet, described.
    QStringList pending() const;
    // Every failure so far.
    const QStringList &failures() const { return m_failures; }
    // Called with the text of every failure as it happens (GoogleTest: ADD_FAILURE).
    void onFailure(std::function<void(const QString &)> handler) { m_onFailure = std::move(handler); }

    Button message(MsgKind kind, const QString &caption, const QString &text, Buttons buttons) override;
    bool query(const QString &caption, const QString &prompt, QString &value, bool password) override;
    int modal(QDialog &dialog) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step {
        enum class Kind { Answer, Text, Modal };
        Kind kind = Kind::Answer;
        Button button = Button::Ok;
        QString text;
        std::function<void(QDialog &)> fill;
        QString describe() const;
    };

    Step take(const ShownDialog &what);
    void note(const QString &failure);
    [[noreturn]] void fail(const QString &failure);

    DialogBackend *m_previous = nullptr;
    std::deque<Step> m_steps;
    QList<ShownDialog> m_shown;
    QStringList m_failures;
    QSet<const QDialog *> m_handled;
    std::function<void(const QString &)> m_onFailure;
};

} // namespace kv
