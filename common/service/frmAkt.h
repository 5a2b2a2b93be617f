#pragma once
// The cumulative update window of both programs. Each showing runs the update once
// (uUpdateRun.h) with the settings its program gave it, right after the window appears: the
// log grows and the two bars move while it runs (the script, the block being applied), and the
// window cannot be closed until the run has ended. Regaining the focus from one of its own
// messages does not run it again.
#include "uUpdateRun.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTextEdit;

namespace Ui {
class T_frmAkt;
}

class T_frmAkt;
inline T_frmAkt *_frmAkt = nullptr;

class T_frmAkt : public QDialog, private UpdateOutput {
    Q_OBJECT
public:
    explicit T_frmAkt(QWidget *parent = nullptr);
    ~T_frmAkt() override;

    // What the next showings run with; the program sets it before it shows the window.
    void SetSettings(const UpdateSettings &settings) { m_settings = settings; }
    const UpdateSettings &Settings() const { return m_settings; }

    QLabel *Label1;
    QProgressBar *pgbMain;
    QProgressBar *pgbParts;
    QTextEdit *memLog;

    // The first line of every showing's log.
    static QString LogTitle() { return QStringLiteral("Přehled provedených aktualizací:"); }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormActivate();
    void Log(const QString &line) override;
    void Progress(int script, int block) override;
    void keepPainting();

    Ui::T_frmAkt *ui;
    UpdateSettings m_settings;
    bool m_pending = false; // shown, the run not started yet
    bool m_running = false;
};
