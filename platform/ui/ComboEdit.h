#pragma once
// A one-line edit with a button at its right end (an ellipsis, or a drop-down arrow) that
// reports its click: the look-up field of generated record pages, where the caller opens the
// look-up. With typing refused the text comes only from code (SetText, a look-up's result):
// every key that would edit it is discarded, nothing can be pasted or dropped into it, and text
// composed through a dead key or an input method is discarded too.
#include <QLineEdit>

class QAction;

namespace kv {

class ComboEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class ButtonKind { Ellipsis, DropDown };

    explicit ComboEdit(QWidget *parent = nullptr);

    void SetButtonKind(ButtonKind kind);
    ButtonKind GetButtonKind() const { return m_kind; }
    QAction *ButtonAction() const { return m_button; }
    void SetTypingAllowed(bool allowed);
    bool TypingAllowed() const { return m_typing; }
    // Clicks the button from code (as Alt+Down does).
    void ClickButton();

signals:
    void ButtonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QAction *m_button = nullptr;
    ButtonKind m_kind = ButtonKind::Ellipsis;
    bool m_typing = true;
};

} // namespace kv
