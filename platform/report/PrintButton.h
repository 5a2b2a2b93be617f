#pragma once
// The print button of the record windows: one button in one of three states, print (the print
// dialog, then the printer), preview, or edit the template. A right click (or the menu key)
// offers the states; the edit state only while EditEnabled is set. A click emits clicked(); the
// window then prints in the button's state (Mode()).
#include "PrintTemplate.h"

#include <QPushButton>

class QMenu;

namespace report {

class PrintButton : public QPushButton {
    Q_OBJECT
public:
    explicit PrintButton(QWidget *parent = nullptr);

    Mode State() const { return m_state; }
    void SetState(Mode state);

    bool EditEnabled() const { return m_editEnabled; }
    void SetEditEnabled(bool on);

    // The captions of the three states ("&TISK", "&PřEDTISK", "&EDITACE").
    static QString Caption(Mode state);

signals:
    void stateChanged(report::Mode state);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Mode m_state = Mode::Print;
    bool m_editEnabled = true;
};

} // namespace report

namespace kv {
using PrintButton = report::PrintButton;
}
