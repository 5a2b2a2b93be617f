#pragma once
// The dialog that adds an RSS feed.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class TF_RSSDialog;
inline TF_RSSDialog *F_RSSDialog = nullptr;

class TF_RSSDialog : public QDialog {
    Q_OBJECT
public:
    explicit TF_RSSDialog(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_RSSDialog"));
        F_RSSDialog = this;
    }
    ~TF_RSSDialog() override
    {
        if (F_RSSDialog == this)
            F_RSSDialog = nullptr;
    }
};
