#include "frmAkt.h"

#include "ui_frmAkt.h"

#include "common/uRoutines.h"

#include "platform/db/DbError.h"
#include "platform/os/IniFile.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextCursor>
#include <QTimer>

T_frmAkt::T_frmAkt(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmAkt)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmAkt"));
    _frmAkt = this;
    Label1 = ui->Label1;
    pgbMain = ui->pgbMain;
    pgbParts = ui->pgbParts;
    memLog = ui->memLog;
    memLog->setPlainText(LogTitle());
}

T_frmAkt::~T_frmAkt()
{
    delete ui;
    if (_frmAkt == this)
        _frmAkt = nullptr;
}

void T_frmAkt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_running)
        return;
    // The run starts once the window is on the screen, so its log and bars can be watched.
    m_pending = true;
    QTimer::singleShot(0, this, &T_frmAkt::FormActivate);
}

void T_frmAkt::FormActivate()
{
    if (!m_pending || !isVisible())
        return;
    m_pending = false;
    if (!m_settings.Database || !m_settings.Transaction) {
        kv::ShowError(QStringLiteral("Aktualizace nemá nastavenou databázi."));
        return;
    }
    m_running = true;
    setWindowTitle(m_settings.T(m_settings.Caption));
    memLog->setPlainText(m_settings.T(LogTitle()));
    pgbMain->setValue(0);
    pgbParts->setValue(0);
    keepPainting();
    try {
        // A close from outside (a signal) waits for the run, which stops at its next statement.
        const kv::LongWork running;
        RunUpdate(m_settings, *this);
    } catch (const InOutError &e) {
        kv::ShowError(e.Message());
    } catch (const kv::IniError &e) {
        kv::ShowError(e.Message());
    } catch (const db::DbError &e) {
        kv::ShowError(e.Message());
    }
    m_running = false;
}

void T_frmAkt::Log(const QString &line)
{
    QTextCursor cursor(memLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
    keepPainting();
}

void T_frmAkt::Progress(int script, int block)
{
    pgbMain->setValue(script);
    pgbParts->setValue(block);
    keepPainting();
}

// The run holds the program's only thread: the window repaints between its steps, while the
// user's keys and clicks wait until it has ended.
void T_frmAkt::keepPainting()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void T_frmAkt::reject()
{
    if (m_running)
        return;
    QDialog::reject();
}

void T_frmAkt::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
