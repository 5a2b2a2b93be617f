#pragma once
// The report host window of the report runner.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class TF_Sinea;
inline TF_Sinea *F_Sinea = nullptr;

class TF_Sinea : public QDialog {
    Q_OBJECT
public:
    explicit TF_Sinea(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_Sinea"));
        F_Sinea = this;
    }
    ~TF_Sinea() override
    {
        if (F_Sinea == this)
            F_Sinea = nullptr;
    }
};
