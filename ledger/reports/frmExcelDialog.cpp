/*
 * Asks for an external form's parameters in a dialog of generated controls, then fills a copy of
 * the form's workbook. RunExternalForm reads and parses the definition, and has the shared
 * _frmExcelDialog build the controls, show them and return each value by parameter index. Controls
 * are found again by object name, so the names made in BuildControls must match the lookups in
 * ControlValue, ClearExcelDialog and GeneratedCount. The definition and the checked parameters
 * then become a plan through xlsforms::BuildFormPlan, which runs its SQL on the passed query. The
 * plan's cells are written into the template through the office backend and saved as a new file
 * under Exporty.
 */
#include "frmExcelDialog.h"
#include "ui_frmExcelDialog.h"

#include "common/uGlot.h"
#include "common/uIBConsts.h"
#include "common/uShowFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/office/Office.h"
#include "platform/os/ProgramPaths.h"
#include "platform/os/Win1250.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RadioGroup.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStringDecoder>

// The one dialog RunExternalForm uses. While it is null, forms run without asking for parameters
// and keep the values the parse gave them.
T_frmExcelDialog *_frmExcelDialog = nullptr;

namespace {

QString T(const QString &text)
{
    return Translate(text);
}

// Every generated control's object name starts with it (GenLabel, GenEdit, GenRadio, GenCombo);
// this is how ClearExcelDialog and GeneratedCount tell them from the designer's widgets.
const QString GenPrefix = QStringLiteral("Gen");

// The definition's lines: UTF-8, or the old files' Windows-1250; none when it cannot be read.
QStringList ReadDefinition(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // hasError is set if any byte sequence is invalid UTF-8; the whole file is then decoded again
    // as Windows-1250, so one file is never decoded in two encodings.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = kv::fromWin1250(bytes);
    // CRLF becomes LF before the split, so no line keeps a trailing \r. A file ending in a newline
    // yields one last empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

// Releases the dialog's generated controls however the run ends.
struct ClearOnExit {
    // May be null, and then the destructor does nothing.
    T_frmExcelDialog *dialog;
    // Runs on every way out of RunExternalForm after the guard is made: the warnings, the Abort of
    // the dialog, a thrown exception and the normal end.
    ~ClearOnExit()
    {
        if (dialog)
            dialog->ClearExcelDialog();
    }
};

} // namespace

T_frmExcelDialog::T_frmExcelDialog(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmExcelDialog)
{
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // The close box rejects with 0, which is not Abort (3), so only this button stops the run.
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { done(Abort); });
}

T_frmExcelDialog::~T_frmExcelDialog()
{
    // Cleared only if the global still points here, so destroying some other instance keeps the
    // registered one.
    if (_frmExcelDialog == this)
        _frmExcelDialog = nullptr;
    delete ui;
}

int T_frmExcelDialog::BuildControls(const std::vector<xlsforms::FormParam> &params)
{
    setWindowTitle(T(QStringLiteral("Parametry formuláře:")));
    QWidget *box = ui->scbDialogContents;
    // The labels stand at 20 and the controls at 100, as the forms were drawn; a longer label
    // moves the controls right so that it is not hidden under them.
    constexpr int LabelLeft = 20, ControlLeft = 100, Gap = 8;
    // First pass: every label is created and measured before any control is placed, so controlLeft
    // is final and all controls share one left edge.
    std::vector<QLabel *> labels;
    int controlLeft = ControlLeft;
    for (size_t n = 0; n < params.size(); ++n) {
        auto *label = new QLabel(params[n].label, box);
        label->setObjectName(QStringLiteral("GenLabel") + QString::number(n));
        label->adjustSize();
        // A label 110 pixels wide gives 20 + 110 + 8 = 138, so every control starts at 138 instead
        // of 100.
        controlLeft = std::max(controlLeft, LabelLeft + label->width() + Gap);
        labels.push_back(label);
    }
    // Each control at least as big as it needs to be seen and used whole: a radio group of four
    // choices in one row needs more than the 30 pixels it was drawn with.
    auto place = [&](QWidget *control, int y, int width, int height) {
        // Captures controlLeft by reference after the first pass has fixed it. It returns the
        // height the control actually got, which may be more than the height asked for.
        QSize need = control->sizeHint().expandedTo(control->minimumSizeHint());
        if (qobject_cast<QLineEdit *>(control))
            need.setWidth(control->minimumSizeHint().width()); // an edit scrolls its text
        control->setGeometry(controlLeft, y, std::max(width, need.width()), std::max(height, need.height()));
        control->show();
        return control->height();
    };
    // y advances by at least each kind's drawn row step (22, 36 or 25 pixels), and by more when
    // the control came out taller; right tracks the widest control's right edge.
    int y = 10, right = controlLeft;
    for (size_t n = 0; n < params.size(); ++n) {
        const xlsforms::FormParam &p = params[n];
        const QString i = QString::number(n);
        labels[n]->move(LabelLeft, y);
        labels[n]->show();
        QWidget *control = nullptr;
        switch (p.kind) {
        case xlsforms::ParamKind::Edit: {
            auto *edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("GenEdit") + i);
            // An edit whose size hint is 24 high gets height 24, so y grows by max(22, 24 + 2) =
            // 26.
            y += std::max(22, place(edit, y, 100, 21) + 2);
            control = edit;
            break;
        }
        case xlsforms::ParamKind::Radio: {
            auto *radio = new kv::RadioGroup(box);
            radio->setObjectName(QStringLiteral("GenRadio") + i);
            radio->setTitle(T(QStringLiteral("Možnosti:")));
            radio->SetItems(p.choices);
            // One column per choice puts every choice in one row, and an empty choice list still
            // gets one column. Selecting item 0 makes a group with choices start with its first
            // choice chosen.
            radio->SetColumns(std::max<int>(1, int(p.choices.size())));
            radio->SetItemIndex(0);
            // A requested width of 0 leaves the width wholly to the size hints.
            y += std::max(36, place(radio, y, 0, 30) + 6);
            control = radio;
            break;
        }
        case xlsforms::ParamKind::Combo: {
            auto *combo = new QComboBox(box);
            combo->setObjectName(QStringLiteral("GenCombo") + i);
            combo->addItems(p.choices);
            y += std::max(25, place(combo, y, 100, 22) + 3);
            control = combo;
            break;
        }
        // A parameter of this kind gets only its label; with no control, ControlValue returns
        // nothing for its index and the run skips it.
        case xlsforms::ParamKind::None:
            break;
        }
        if (control) {
            right = std::max(right, control->geometry().right());
            // A one-line control's label beside its text; a radio group's beside its title.
            if (!qobject_cast<kv::RadioGroup *>(control))
                labels[n]->move(LabelLeft, control->y() + (control->height() - labels[n]->height()) / 2);
        }
    }
    // The box is at least 380 wide, with 20 pixels right of the widest control and 10 below the
    // last row.
    box->resize(std::max(right + 20, 380), y + 10);
    fitContents();
    // Counts every parameter, including those of kind None.
    return int(params.size());
}

void T_frmExcelDialog::fitContents()
{
    // The dialog grows to show the whole of its controls, as far as the screen allows; beyond
    // that the box scrolls. Measured from the parts' own sizes: before the dialog is shown its
    // box has no size of its own yet.
    const int frame = 2 * ui->scbDialog->frameWidth();
    // The scroll area's frame is counted on both sides.
    const QSize box = ui->scbDialogContents->size() + QSize(frame, frame);
    const QSize buttons = ui->layButtons->sizeHint();
    const QMargins m = layout()->contentsMargins();
    QSize wanted(std::max(box.width(), buttons.width()) + m.left() + m.right(),
                 box.height() + layout()->spacing() + buttons.height() + m.top() + m.bottom());
    // The dialog never shrinks below its present size. It is capped at 90 % of the screen's
    // available area, so 1920×1040 available allows at most 1728×936.
    wanted = wanted.expandedTo(size());
    if (const QScreen *s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

std::optional<QString> T_frmExcelDialog::ControlValue(int i) const
{
    const QString n = QString::number(i);
    // findChild searches all descendants by name. Each index has at most one generated control, so
    // the order of these tests only decides which kind is tried first.
    if (auto *e = findChild<QLineEdit *>(QStringLiteral("GenEdit") + n))
        return e->text();
    if (auto *r = findChild<kv::RadioGroup *>(QStringLiteral("GenRadio") + n))
        return QString::number(r->ItemIndex() + 1);
    if (auto *c = findChild<QComboBox *>(QStringLiteral("GenCombo") + n))
        return c->currentText();
    return std::nullopt;
}

void T_frmExcelDialog::ClearExcelDialog()
{
    // Only the box's direct children are checked, which is where BuildControls creates them.
    // Deleting a widget removes it from its parent at once, so the next BuildControls can reuse
    // the names.
    const QList<QWidget *> all = ui->scbDialogContents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : all)
        if (w->objectName().startsWith(GenPrefix))
            delete w;
}

int T_frmExcelDialog::GeneratedCount() const
{
    int count = 0;
    for (QWidget *w : ui->scbDialogContents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(GenPrefix))
            ++count;
    return count;
}

void RunExternalForm(const QString &name, db::Query &query)
{
    // The template is checked before the definition is read; a missing template ends the run with
    // a warning and no query.
    const QString templatePath = xlsforms::FormTemplatePath(name);
    if (!QFileInfo::exists(templatePath)) {
        kv::ShowWarning(T(QStringLiteral("Tato sestava nemá na serveru šablonu.")));
        return;
    }
    // An unreadable definition gives no lines and so no parameters; the plan is still built from
    // the empty list.
    const QStringList lines = ReadDefinition(xlsforms::FormDefinitionPath(name));
    std::vector<xlsforms::FormParam> params = xlsforms::ParseParams(lines);

    T_frmExcelDialog *dialog = _frmExcelDialog;
    // Made even when there are no parameters or no dialog; clearing then removes at most controls
    // left from earlier.
    ClearOnExit clear{dialog};
    if (!params.empty() && dialog) {
        // Clears first as well, in case controls of an earlier run remain.
        dialog->ClearExcelDialog();
        dialog->BuildControls(params);
        if (kv::ShowModal(*dialog) == T_frmExcelDialog::Abort)
            return;
        // Stops at the first bad value. An empty edit, or a value ParamLiteral refuses, shows one
        // warning and ends the run before any query or workbook work.
        for (size_t i = 0; i < params.size(); ++i) {
            xlsforms::FormParam &p = params[i];
            const std::optional<QString> value = dialog->ControlValue(int(i));
            // Parameters without a control keep the value the parse gave them.
            if (!value)
                continue;
            if (p.kind == xlsforms::ParamKind::Edit && value->isEmpty()) {
                kv::ShowWarning(T(QStringLiteral("Nevyplněný parametr.")));
                return;
            }
            p.value = *value;
            if (!xlsforms::ParamLiteral(p)) {
                kv::ShowWarning(T(QStringLiteral("Parametr „%1“ musí být číslo.")).arg(p.label));
                return;
            }
        }
    }

    const xlsforms::FormMacros macros = reports::CurrentReportMacros();
    // Each statement the plan needs runs on the one passed query, which is closed first so it can
    // be reused. Money flags are taken for every column, but texts only from the first row and
    // only when one exists, so an empty result gives flags and no texts.
    const xlsforms::FormPlan plan = xlsforms::BuildFormPlan(lines, params, macros, [&](const QString &sql) -> std::optional<xlsforms::FormRow> {
        try {
            query.Close();
            SetQuerySQL(query, sql);
            query.Open();
            xlsforms::FormRow row;
            for (int c = 0; c < query.FieldCount(); ++c) {
                row.money << IsMoneyField(query.Fields(c));
                if (!query.Eof())
                    row.texts << query.Fields(c).AsString();
            }
            return row;
        } catch (const db::DbError &) {
            // Shows the failing SQL and returns nothing to the plan builder; the run itself stops
            // only when plan.error is set.
            kv::ShowError(sql);
            return std::nullopt;
        }
    });
    // Closed once the plan is built, so no result stays open while the workbook is written or
    // after an early return.
    query.Close();
    if (!plan.error.isEmpty()) {
        kv::ShowError(T(plan.error));
        return;
    }

    try {
        office::Workbook book = office::officeBackend().openWorkbook(templatePath);
        // Money as the lists show it; any other number as the form's cell is formatted.
        for (const xlsforms::FormCell &cell : plan.cells)
            if (cell.money)
                reports::WriteCell(book, cell.sheet, cell.row, cell.column, cell.text, office::MoneyFormat);
            else
                book.setCellText(cell.sheet, cell.row, cell.column, cell.text);
        // The name is the template's base name, a space, the day as dd.MM.yyyy and ".xlsx".
        // completeBaseName drops only the last suffix, so "a.b.xlsx" keeps "a.b".
        const QString target = kv::programPath(QStringLiteral("Exporty/") + QFileInfo(templatePath).completeBaseName() + QLatin1Char(' ')
                                               + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".xlsx"));
        // Creates the export folder when it is missing; an existing folder is left as it is.
        QDir().mkpath(QFileInfo(target).absolutePath());
        const QString written = office::officeBackend().saveNew(book, target);
        // The path saveNew returns, not target, is the one shown.
        ShowWrittenFile(written);
    } catch (const office::OfficeError &e) {
        kv::ShowError(e.message());
    }
}
