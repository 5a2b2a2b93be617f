#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EmptyPaste.h"
#include "platform/db/DbError.h"
#include "tests/support/DialogScript.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

void click(QPushButton &button)
{
    const QPointF at(button.width() / 2.0, button.height() / 2.0);
    const QPointF global = button.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    QCoreApplication::sendEvent(&button, &release);
}

TEST(Application, ExceptionFromAClickedSlotBecomesAnErrorBoxAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<kv::Application *>(QCoreApplication::instance()), nullptr);
    kvtest::DialogScript dialogs;

    struct Case {
        std::function<void()> fault;
        const char *shown;
    };
    const Case cases[] = {
        {[] { throw db::DbError(QStringLiteral("lock conflict on no wait transaction"), -901, 335544345); },
         "Nastala chyba: lock conflict on no wait transaction"},
        {[] { throw std::runtime_error("Soubor \"Doklady.dat\" nelze otevřít"); }, "Nastala chyba: Soubor \"Doklady.dat\" nelze otevřít"},
        {[] { throw 42; }, "Nastala neznámá chyba."},
    };
    QPushButton button(QStringLiteral("Uložit"));
    button.resize(80, 30);
    button.show();
    int clicks = 0;
    std::function<void()> fault;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (fault)
            fault();
    });

    for (const Case &c : cases) {
        dialogs.clearShown();
        fault = c.fault;
        click(button);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.shown;
        EXPECT_EQ(dialogs.shown()[0].kind, kv::MsgKind::Error);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.shown));
    }
    // The button still works: it was not left pressed by the interrupted click.
    fault = nullptr;
    dialogs.clearShown();
    click(button);
    EXPECT_EQ(clicks, int(std::size(cases)) + 1);
    EXPECT_FALSE(button.isDown());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(Application, ExceptionFromATimerIsShownToo)
{
    kvtest::DialogScript dialogs;
    bool after = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Kurzovní lístek nelze stáhnout"); });
    QTimer::singleShot(0, [&] { after = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(after);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nastala chyba: Kurzovní lístek nelze stáhnout")});
}

TEST(Application, ErrorBoxThatCannotBeShownDoesNotEndTheProgram)
{
    // No script: the real backend refuses on the offscreen platform; the failure is only logged.
    bool after = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("x"); });
    QTimer::singleShot(0, [&] { after = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(after);
}

TEST(Application, QtTextsInCzech)
{
    const QString before = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QTranslator *translator = kv::installQtTranslation();
    ASSERT_NE(translator, nullptr) << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    const QString after = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(before, QStringLiteral("Cancel"));
    EXPECT_EQ(after, QStringLiteral("Zrušit"));
}

// Clipboard content that offers no format (an empty clipboard under X11) pasted with the keys into
// a text area is nothing to paste: the area stays as it was, where Qt's own paste would end the
// program; content with text is pasted as ever, and a line edit is left to itself.
TEST(Application, TextAreasTakeAClipboardThatOffersNothingAsNothing)
{
    QTextEdit rich;
    QPlainTextEdit plain;
    for (QWidget *area : {static_cast<QWidget *>(&rich), static_cast<QWidget *>(&plain)}) {
        SCOPED_TRACE(area->metaObject()->className());
        auto text = [area] {
            auto *r = qobject_cast<QTextEdit *>(area);
            return r ? r->toPlainText() : static_cast<QPlainTextEdit *>(area)->toPlainText();
        };
        QApplication::clipboard()->setMimeData(new QMimeData);
        EXPECT_FALSE(kv::ClipboardOffersData());
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(text(), "");
        QApplication::clipboard()->setText(QStringLiteral("text"));
        EXPECT_TRUE(kv::ClipboardOffersData());
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), "text");
    }
}

} // namespace
