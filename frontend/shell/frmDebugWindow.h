#pragma once
// A window with one memo, memDebug, that is created at start and never shown.
#include <QDialog>

class QPlainTextEdit;
class T_frmDebugWindow;
inline T_frmDebugWindow *_frmDebugWindow = nullptr;

class T_frmDebugWindow : public QDialog {
    Q_OBJECT
public:
    explicit T_frmDebugWindow(QWidget *parent = nullptr);
    ~T_frmDebugWindow() override;

    QPlainTextEdit *memDebug;
};
