#pragma once
// The parameter dialog of the report runner.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class TF_GenerParam;
inline TF_GenerParam *F_GenerParam = nullptr;

class TF_GenerParam : public QDialog {
    Q_OBJECT
public:
    explicit TF_GenerParam(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_GenerParam"));
        F_GenerParam = this;
    }
    ~TF_GenerParam() override
    {
        if (F_GenerParam == this)
            F_GenerParam = nullptr;
    }
};
