#include "platform/ui/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using kv::Button;
using kv::Buttons;
using kv::MsgKind;
using kv::ShownDialog;

// A small modal window of the kind the programs show: an edit, an OK button whose handler
// refuses an empty name, and showing work that fills the edit once per showing.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        setObjectName(QStringLiteral("frmName"));
        setWindowTitle(QStringLiteral("Jméno"));
        auto *layout = new QVBoxLayout(this);
        edtName = new QLineEdit(this);
        edtName->setObjectName(QStringLiteral("edtName"));
        btnOK = new QPushButton(QStringLiteral("OK"), this);
        btnOK->setObjectName(QStringLiteral("btnOK"));
        layout->addWidget(edtName);
        layout->addWidget(btnOK);
        connect(btnOK, &QPushButton::clicked, this, [this] {
            if (edtName->text().isEmpty()) {
                kv::ShowWarning(QStringLiteral("Zadejte jméno."));
                return;
            }
            if (kv::Confirm(QStringLiteral("Uložit změny?"), Buttons::YesNoCancel) == Button::Yes)
                accept();
        });
    }

    int showings = 0;
    QLineEdit *edtName;
    QPushButton *btnOK;

protected:
    void showEvent(QShowEvent *event) override
    {
        ++showings;
        edtName->setText(QStringLiteral("výchozí"));
        QDialog::showEvent(event);
    }
};

TEST(Dialogs, ScriptAnswersInOrderAndRecordsWhatWasShown)
{
    kvtest::DialogScript dialogs;
    dialogs.yes().no().cancel().type(QStringLiteral("Novák")).ok().cancel();

    EXPECT_EQ(kv::Confirm(QStringLiteral("Smazat doklad?")), Button::Yes);
    kv::ShowInformation(QStringLiteral("Data byla uložena"));
    EXPECT_EQ(kv::Confirm(QStringLiteral("Uložit změny?"), Buttons::YesNoCancel, QStringLiteral("Faktura")), Button::No);
    EXPECT_EQ(kv::MessageDlg(QStringLiteral("Doklad má již přidělené číslo. Chcete přidělit další?"), MsgKind::Warning, Buttons::OkCancel),
              Button::Cancel);
    kv::ShowError(QStringLiteral("Chybné datum"));
    QString name = QStringLiteral("původní");
    EXPECT_TRUE(kv::InputQuery(QStringLiteral("Partner"), QStringLiteral("Název:"), name));
    EXPECT_EQ(name, QStringLiteral("Novák"));
    QString password = QStringLiteral("plumvelta");
    EXPECT_TRUE(kv::PasswordQuery(QStringLiteral("Přihlášení"), QStringLiteral("Heslo:"), password));
    EXPECT_EQ(password, QStringLiteral("plumvelta"));
    EXPECT_EQ(kv::InputBox(QStringLiteral("Oprava datumu:"), QStringLiteral("Datum:"), QStringLiteral("1.1.2024")), QStringLiteral("1.1.2024"));

    struct Expected {
        ShownDialog::Type type;
        MsgKind kind;
        const char *caption;
        const char *text;
        const char *answer;
    };
    const Expected expected[] = {
        {ShownDialog::Type::Message, MsgKind::Confirmation, "Potvrzení", "Smazat doklad?", "Ano"},
        {ShownDialog::Type::Message, MsgKind::Information, "Informace", "Data byla uložena", "OK"},
        {ShownDialog::Type::Message, MsgKind::Confirmation, "Faktura", "Uložit změny?", "Ne"},
        {ShownDialog::Type::Message, MsgKind::Warning, "Varování", "Doklad má již přidělené číslo. Chcete přidělit další?", "Storno"},
        {ShownDialog::Type::Message, MsgKind::Error, "Chyba", "Chybné datum", "OK"},
        {ShownDialog::Type::Query, MsgKind::Information, "Partner", "Název:", "Novák"},
        {ShownDialog::Type::Query, MsgKind::Information, "Přihlášení", "Heslo:", "OK"},
        {ShownDialog::Type::Query, MsgKind::Information, "Oprava datumu:", "Datum:", "Storno"},
    };
    ASSERT_EQ(dialogs.shown().size(), qsizetype(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ShownDialog &shown = dialogs.shown()[qsizetype(i)];
        const Expected &e = expected[i];
        EXPECT_EQ(shown.type, e.type) << i;
        if (e.type == ShownDialog::Type::Message) {
            EXPECT_EQ(shown.kind, e.kind) << i;
        }
        EXPECT_EQ(shown.caption, QString::fromUtf8(e.caption)) << i;
        EXPECT_EQ(shown.text, QString::fromUtf8(e.text)) << i;
        EXPECT_EQ(shown.answer, QString::fromUtf8(e.answer)) << i;
    }
    EXPECT_EQ(dialogs.shown()[5].value, QStringLiteral("původní"));
    EXPECT_FALSE(dialogs.shown()[5].password);
    EXPECT_TRUE(dialogs.shown()[6].password);
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("Chybné datum")));
    EXPECT_TRUE(dialogs.pending().isEmpty());
}

TEST(Dialogs, AnUnanswerableDialogFailsAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(kv::ScriptedDialogs &)> script;
        std::function<void()> code;
    };
    const Case cases[] = {
        {"nothing scripted", [](kv::ScriptedDialogs &) {}, [] { kv::Confirm(QStringLiteral("Smazat?")); }},
        {"script used up", [](kv::ScriptedDialogs &s) { s.yes(); },
         [] {
             kv::Confirm(QStringLiteral("První?"));
             kv::Confirm(QStringLiteral("Druhá?"));
         }},
        {"button the box lacks", [](kv::ScriptedDialogs &s) { s.yes(); },
         [] { kv::MessageDlg(QStringLiteral("Pokračovat?"), MsgKind::Warning, Buttons::OkCancel); }},
        {"cancel on a yes/no box", [](kv::ScriptedDialogs &s) { s.cancel(); }, [] { kv::Confirm(QStringLiteral("Smazat?")); }},
        {"text for a box", [](kv::ScriptedDialogs &s) { s.type(QStringLiteral("x")); }, [] { kv::Confirm(QStringLiteral("Smazat?")); }},
        {"yes for a query", [](kv::ScriptedDialogs &s) { s.yes(); },
         [] {
             QString v;
             kv::InputQuery(QStringLiteral("a"), QStringLiteral("b"), v);
         }},
        {"window for a box", [](kv::ScriptedDialogs &s) { s.modal([](QDialog &d) { d.accept(); }); },
         [] { kv::Confirm(QStringLiteral("Smazat?")); }},
        {"answer for a window", [](kv::ScriptedDialogs &s) { s.ok(); },
         [] {
             QDialog d;
             kv::ShowModal(d);
         }},
        {"window of another class", [](kv::ScriptedDialogs &s) { s.modal<NameDialog>([](NameDialog &d) { d.accept(); }); },
         [] {
             QDialog d;
             kv::ShowModal(d);
         }},
    };
    for (const Case &c : cases) {
        kv::ScriptedDialogs dialogs;
        QStringList reported;
        dialogs.onFailure([&](const QString &failure) { reported.append(failure); });
        c.script(dialogs);
        EXPECT_THROW(c.code(), kv::DialogScriptError) << c.what;
        EXPECT_EQ(dialogs.failures().size(), 1) << c.what;
        EXPECT_EQ(reported, dialogs.failures()) << c.what;
    }
}

TEST(Dialogs, ModalWindowIsShownAndHandedToTheTest)
{
    kvtest::DialogScript dialogs;
    NameDialog window;
    dialogs.modal<NameDialog>([](NameDialog &w) {
        // The showing work has run before the test sees the window.
        EXPECT_EQ(w.showings, 1);
        EXPECT_EQ(w.edtName->text(), QStringLiteral("výchozí"));
        w.edtName->clear();
        w.btnOK->click(); // refused: warning, the window stays open
        w.edtName->setText(QStringLiteral("Novák"));
        w.btnOK->click(); // asks, answered from the script below, and closes
    });
    dialogs.yes();

    EXPECT_EQ(kv::ShowModal(window), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.edtName->text(), QStringLiteral("Novák"));
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("frmName"), QStringLiteral("Zadejte jméno."), QStringLiteral("Uložit změny?")}));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Jméno"));
    EXPECT_EQ(dialogs.shown()[0].answer, QString::number(QDialog::Accepted));

    // A second showing runs the showing work again and may end with any result code.
    dialogs.modal([](QDialog &w) { w.done(7); });
    EXPECT_EQ(kv::ShowModal(window), 7);
    EXPECT_EQ(window.showings, 2);
}

TEST(Dialogs, WindowLeftOpenByTheTestIsAFailure)
{
    kv::ScriptedDialogs dialogs;
    NameDialog window;
    dialogs.modal([](QDialog &) {});
    EXPECT_THROW(kv::ShowModal(window), kv::DialogScriptError);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.failures().size(), 1);
}

TEST(Dialogs, ModalShownPastTheSeamIsClosedAndReported)
{
    kv::ScriptedDialogs dialogs;
    // Straight to Qt: without the guard this would wait for a click that never comes.
    QMessageBox::information(nullptr, QStringLiteral("Pozor"), QStringLiteral("Mimo seam"));
    NameDialog window;
    window.exec();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.failures().size(), 2);
}

TEST(Dialogs, RealDialogsRefuseWhereNobodyCanAnswer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_THROW(kv::ShowInformation(QStringLiteral("Hotovo")), kv::DialogScriptError);
    QString value;
    EXPECT_THROW(kv::InputQuery(QStringLiteral("a"), QStringLiteral("b"), value), kv::DialogScriptError);
    NameDialog window;
    EXPECT_THROW(kv::ShowModal(window), kv::DialogScriptError);
    EXPECT_FALSE(window.isVisible());
}

// The real message box, shown without a modal loop: one key typed into it, and the answer it
// closes with (nothing when the key chose no button).
std::optional<Button> answerByKey(Buttons buttons, Qt::Key key, const QString &keyText)
{
    const auto box = kv::makeMessageBox(MsgKind::Confirmation, QStringLiteral("Potvrzení"), QStringLiteral("Uložit změny?"), buttons);
    bool clicked = false;
    QEventLoop loop;
    QObject::connect(box.get(), &QMessageBox::buttonClicked, &loop, [&] {
        clicked = true;
        loop.quit();
    });
    box->show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
    QApplication::sendEvent(box.get(), &press);
    // A mnemonic click is animated: it lands a moment later through the event loop.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (!clicked)
        loop.exec();
    if (!clicked)
        return std::nullopt;
    return kv::messageBoxAnswer(*box, buttons);
}

TEST(Dialogs, MessageBoxButtonsAreChosenWithTheirCzechLetters)
{
    EXPECT_EQ(kv::buttonCaption(Button::Yes), QStringLiteral("&Ano"));
    EXPECT_EQ(kv::buttonCaption(Button::No), QStringLiteral("&Ne"));
    EXPECT_EQ(kv::buttonCaption(Button::Cancel), QStringLiteral("&Storno"));
    EXPECT_EQ(kv::buttonCaption(Button::Ok), QStringLiteral("OK"));

    const struct {
        Buttons buttons;
        Qt::Key key;
        const char *text;
        std::optional<Button> answer;
    } cases[] = {
        {Buttons::YesNoCancel, Qt::Key_A, "a", Button::Yes},
        {Buttons::YesNoCancel, Qt::Key_N, "n", Button::No},
        {Buttons::YesNoCancel, Qt::Key_S, "s", Button::Cancel},
        {Buttons::YesNo, Qt::Key_N, "n", Button::No},
        {Buttons::OkCancel, Qt::Key_S, "s", Button::Cancel},
        {Buttons::YesNoCancel, Qt::Key_Escape, "", Button::Cancel},
        {Buttons::YesNo, Qt::Key_Escape, "", Button::No},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(int(c.buttons)));
        EXPECT_EQ(answerByKey(c.buttons, c.key, QString::fromLatin1(c.text)), c.answer);
    }
}

TEST(Dialogs, GuardPutsThePreviousBackendBack)
{
    kv::DialogBackend *real = &kv::dialogBackend();
    {
        kv::ScriptedDialogs outer;
        {
            kv::ScriptedDialogs inner;
            EXPECT_EQ(&kv::dialogBackend(), &inner);
        }
        EXPECT_EQ(&kv::dialogBackend(), &outer);
    }
    EXPECT_EQ(&kv::dialogBackend(), real);
}

} // namespace
