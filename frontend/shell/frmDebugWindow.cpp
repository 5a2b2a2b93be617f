/*
 * Builds a dialog whose layout holds one plain-text memo, and keeps the global _frmDebugWindow
 * pointing at that instance until the instance is destroyed.
 */
#include "frmDebugWindow.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

T_frmDebugWindow::T_frmDebugWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("_frmDebugWindow"));
    _frmDebugWindow = this;
    memDebug = new QPlainTextEdit(this);
    memDebug->setObjectName(QStringLiteral("memDebug"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memDebug);
}

T_frmDebugWindow::~T_frmDebugWindow()
{
    if (_frmDebugWindow == this)
        _frmDebugWindow = nullptr;
}
