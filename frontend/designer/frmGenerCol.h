#pragma once
// The column generator: the developer's tool for the metadata of one view.
// Until the window itself is built it is an empty object of its class, created at start in its
// place of the fixed order under its instance name, so the order and the names hold.
#include <QDialog>

class TF_GenerCol;
inline TF_GenerCol *F_GenerCol = nullptr;

class TF_GenerCol : public QDialog {
    Q_OBJECT
public:
    explicit TF_GenerCol(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_GenerCol"));
        F_GenerCol = this;
    }
    ~TF_GenerCol() override
    {
        if (F_GenerCol == this)
            F_GenerCol = nullptr;
    }
};
