#pragma once
// The RSS reader.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class TF_RSS;
inline TF_RSS *F_RSS = nullptr;

class TF_RSS : public QDialog {
    Q_OBJECT
public:
    explicit TF_RSS(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_RSS"));
        F_RSS = this;
    }
    ~TF_RSS() override
    {
        if (F_RSS == this)
            F_RSS = nullptr;
    }
};
