/*
 * Builds a report parameter dialog from the parameter list parsed out of `Hint`, and rebuilds its
 * rows each time the program shows it. Each row has a label and a line edit named with the row
 * number (`Label0`, `Edit0`, …). A row may also have a pick-list combo filled from the database,
 * or a date editor. The combo or date editor copies its value into the row's edit, and only the
 * edits are checked on OK. `Accepted` records whether OK passed those checks, and `F_GenerParam`
 * points to the live instance.
 */
#include "frmGenerParam.h"

#include "frontend/core/dmMain.h"
#include "frontend/views/uReportSql.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Rows are spaced 22 pixels apart. Row 3, for example, has its label at y 80 and its edit at y 76.
constexpr int RowHeight = 22;
const char *const DateFormat = "dd.MM.yyyy";
} // namespace

TF_GenerParam::TF_GenerParam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_GenerParam"));
    F_GenerParam = this;
    resize(430, 300);
    auto *layout = new QVBoxLayout(this);
    scbDetail = new QScrollArea(this);
    scbDetail->setObjectName(QStringLiteral("scbDetail"));
    scbContent = new QWidget;
    scbDetail->setWidget(scbContent);
    layout->addWidget(scbDetail, 1);

    NonVisualComboBox = new QComboBox(this);
    NonVisualComboBox->setObjectName(QStringLiteral("NonVisualComboBox"));
    NonVisualComboBox->hide();
    // This hidden editor's date and display format seed every date row that `FormActivate`
    // creates.
    NonVisualDateEdit = new QDateEdit(QDate::currentDate(), this);
    NonVisualDateEdit->setObjectName(QStringLiteral("NonVisualDateEdit"));
    NonVisualDateEdit->setDisplayFormat(QString::fromLatin1(DateFormat));
    NonVisualDateEdit->setCalendarPopup(true);
    NonVisualDateEdit->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Zpět"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TF_GenerParam::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TF_GenerParam::btnCancelClick);
}

TF_GenerParam::~TF_GenerParam()
{
    // The global is cleared only when it still points here, so a later instance that replaced it
    // stays registered.
    if (F_GenerParam == this)
        F_GenerParam = nullptr;
}

void TF_GenerParam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program rebuilds the rows. A show from the window system, such as
    // restoring the window, keeps what was typed.
    if (!event->spontaneous())
        FormActivate();
}

void TF_GenerParam::FormActivate()
{
    Accepted = false;
    ParamCount = 0;
    // Deleting the direct children removes every widget of the previous rows before the new rows
    // are built.
    for (QWidget *child : scbContent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;

    const QList<reportsql::ReportParam> params = reportsql::ParseReportParams(Hint);
    QLineEdit *first = nullptr;
    QStringList refused; // pick lists the database would not give, with its words
    int bottom = 0;
    for (int n = 0; n < params.size(); ++n) {
        const reportsql::ReportParam &p = params.at(n);
        const QString number = QString::number(n);
        auto *label = new QLabel(p.label, scbContent);
        label->setObjectName(QStringLiteral("Label") + number);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        label->move(10, n * RowHeight + 14);
        label->adjustSize();

        auto *edit = new QLineEdit(scbContent);
        edit->setObjectName(QStringLiteral("Edit") + number);
        edit->setGeometry(100, n * RowHeight + 10, 150, 21);
        // The `Hint` property keeps the parameter's type letter, and `btnOKClick` uses it to find
        // the date rows.
        edit->setProperty("Hint", QString(p.type));
        if (p.table.isEmpty())
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                const int cursor = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(cursor);
            });
        if (n == 0) {
            edit->setProperty("Tag", 100);
            first = edit;
        }
        if (n > 0) {
            // Each edit comes after the previous row's edit in the tab order.
            QWidget *previous = scbContent->findChild<QWidget *>(QStringLiteral("Edit") + QString::number(n - 1));
            setTabOrder(previous, edit);
        }

        if (!p.table.isEmpty()) {
            auto *combo = new QComboBox(scbContent);
            combo->setObjectName(QStringLiteral("Combo") + number);
            combo->setGeometry(250, n * RowHeight + 10, 150, 21);
            try {
                // If the names are not plain or the query fails, `fillPickList` throws `DbError`.
                // The row then keeps a disabled, empty combo.
                fillPickList(*combo, p);
            } catch (const db::DbError &e) {
                // The row stays: its value can be typed into the edit.
                combo->clear();
                combo->setEnabled(false);
                refused << QStringLiteral("%1: %2").arg(p.label, e.Message());
            }
            // Nothing shown until the user chooses: the edit, which the report uses, is empty.
            combo->setCurrentIndex(-1);
            connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { NonVisualComboBoxChange(combo); });
        }
        if (p.type == u'D') {
            auto *date = new QDateEdit(NonVisualDateEdit->date(), scbContent);
            date->setObjectName(QStringLiteral("Date") + number);
            date->setGeometry(250, n * RowHeight + 10, 150, 21);
            date->setDisplayFormat(NonVisualDateEdit->displayFormat());
            date->setCalendarPopup(true);
            // The edit, which the report uses, holds the date the editor shows from the start.
            edit->setText(date->text());
            connect(date, &QDateEdit::dateChanged, this, [this, date] { NonVisualDateEditChange(date); });
        }
        // `bottom` becomes the last row's y plus 34. With three rows it is 78, so the content is
        // 88 pixels high. With no rows it stays 0.
        bottom = n * RowHeight + 34;
    }
    ParamCount = int(params.size());
    scbContent->resize(410, bottom + 10);
    for (QWidget *child : scbContent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    if (first)
        first->setFocus();
    if (!refused.isEmpty())
        kv::ShowError(QStringLiteral("Výběr hodnot parametru nelze načíst z databáze.\r\n") + refused.join(QStringLiteral("\r\n")));
}

void TF_GenerParam::fillPickList(QComboBox &combo, const reportsql::ReportParam &p)
{
    // The table and column are pasted into the SQL text, so names that are not plain are refused
    // with the same exception type the database throws.
    if (!reportsql::IsPlainName(p.table) || !reportsql::IsPlainName(p.column))
        throw db::DbError(QStringLiteral("Výběr parametru \"%1\" nenese jméno tabulky a sloupce.").arg(p.label));
    // The shared query `Q_Pom1` is closed before it is reused. It lists the distinct values of the
    // column in sorted order.
    db::Query &q = *DM->Q_Pom1;
    q.Close();
    q.SetSQL(QStringLiteral("select distinct ") + p.column + QStringLiteral(" from ") + p.table + QStringLiteral(" order by ") + p.column);
    try {
        q.Open();
        for (; !q.Eof(); q.Next())
            combo.addItem(q.Fields(0).AsString());
    } catch (...) {
        // The shared query is closed on any failure before the error goes on to the caller.
        q.Close();
        throw;
    }
    q.Close();
}

void TF_GenerParam::btnOKClick()
{
    // A date the report cannot read stops here, not in the database.
    for (int n = 0; n < ParamCount; ++n) {
        QLineEdit *edit = Edit(n);
        // Only rows whose `Hint` is "D" are checked. The first bad one gets focus, and the dialog
        // stays open.
        if (edit && edit->property("Hint").toString() == QLatin1String("D") && !kv::ParseDateText(edit->text()).isValid()) {
            kv::ShowWarning(QStringLiteral("Parametr \"%1\" musí obsahovat datum (dd.mm.rrrr).").arg(LabelText(n)));
            edit->setFocus();
            return;
        }
    }
    Accepted = true;
    accept();
}

void TF_GenerParam::btnCancelClick()
{
    Accepted = false;
    reject();
}

void TF_GenerParam::copyToEdit(QWidget *sender, const QString &text)
{
    QString number = sender->objectName();
    qsizetype digits = number.size();
    // The trailing digits of the sender's name give the row, so "Combo12" leads to "Edit12". A
    // name with no digits gives 0.
    while (digits > 0 && number.at(digits - 1).isDigit())
        --digits;
    if (QLineEdit *edit = Edit(number.mid(digits).toInt()))
        edit->setText(text);
}

void TF_GenerParam::NonVisualComboBoxChange(QComboBox *sender)
{
    copyToEdit(sender, sender->currentText());
}

void TF_GenerParam::NonVisualDateEditChange(QDateEdit *sender)
{
    copyToEdit(sender, sender->text());
}

QLineEdit *TF_GenerParam::Edit(int n) const
{
    // Only direct children are searched, so a row number with no edit gives null.
    return scbContent->findChild<QLineEdit *>(QStringLiteral("Edit") + QString::number(n), Qt::FindDirectChildrenOnly);
}

QString TF_GenerParam::LabelText(int n) const
{
    const auto *label = scbContent->findChild<QLabel *>(QStringLiteral("Label") + QString::number(n), Qt::FindDirectChildrenOnly);
    // A row without a label gives an empty string.
    return label ? label->text() : QString();
}
