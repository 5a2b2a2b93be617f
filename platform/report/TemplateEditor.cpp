#include "TemplateEditor.h"

#include "Renderer.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace report {

TemplateEditor::TemplateEditor(const QString &text, const QString &savePath, const DataSource &data, const QString &title,
                               const QStringList &pictureFolders, QWidget *parent)
    : QDialog(parent), m_savePath(savePath), m_data(data), m_pictureFolders(pictureFolders), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmTemplateEditor"));
    setWindowTitle(QStringLiteral("Úprava šablony tisku – %1").arg(title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1200, 800);

    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("memTemplate"));
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setTabChangesFocus(false);

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("prvTemplate"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &TemplateEditor::paintPreview);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_edit);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({600, 600});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *position = new QLabel(this);
    position->setObjectName(QStringLiteral("lblPosition"));
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, position, [this, position] {
        const QTextCursor cursor = m_edit->textCursor();
        position->setText(QStringLiteral("Řádek %1, sloupec %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
    });

    auto *btnSave = new QPushButton(QStringLiteral("Uložit"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto *btnCancel = new QPushButton(QStringLiteral("Zpět"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnSave->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (save())
            QDialog::done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(position);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    m_timer.setSingleShot(true);
    m_timer.setInterval(400);
    connect(&m_timer, &QTimer::timeout, this, &TemplateEditor::refreshPreview);
    connect(m_edit, &QPlainTextEdit::textChanged, &m_timer, qOverload<>(&QTimer::start));

    setText(text);
}

QString TemplateEditor::text() const
{
    return m_edit->toPlainText();
}

void TemplateEditor::setText(const QString &text)
{
    m_edit->setPlainText(text);
    m_edit->document()->setModified(false);
    refreshPreview();
}

bool TemplateEditor::isModified() const
{
    return m_edit->document()->isModified();
}

QString TemplateEditor::status() const
{
    return m_error.isEmpty() ? m_problems.join(u'\n') : m_error;
}

int TemplateEditor::pageCount() const
{
    return m_preview->pageCount();
}

void TemplateEditor::refreshPreview()
{
    m_timer.stop();
    QList<QTextEdit::ExtraSelection> marks;
    try {
        Template t = parseTemplate(text());
        t.pictureFolders = m_pictureFolders;
        m_template = t;
        m_error.clear();
    } catch (const TemplateError &error) {
        m_error = error.message();
        if (error.line() > 0) {
            QTextEdit::ExtraSelection mark;
            mark.format.setBackground(QColor(255, 220, 220));
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            mark.cursor = QTextCursor(m_edit->document()->findBlockByNumber(error.line() - 1));
            marks.append(mark);
        }
    }
    m_edit->setExtraSelections(marks);
    m_preview->updatePreview();
    m_status->setText(status());
    m_status->setStyleSheet(status().isEmpty() ? QString() : QStringLiteral("color: #a00000;"));
}

void TemplateEditor::paintPreview(QPrinter *printer)
{
    m_problems.clear();
    if (!m_template)
        return;
    Renderer renderer(*m_template, m_data);
    QString failure;
    try {
        renderer.paint(*printer);
    } catch (const ReportError &error) {
        failure = error.message(); // the pages so far stay in view, the reason below them
    }
    m_problems = renderer.problems();
    if (!failure.isEmpty())
        m_problems.prepend(failure);
}

bool TemplateEditor::save()
{
    refreshPreview();
    if (!m_error.isEmpty()
        && kv::Confirm(QStringLiteral("Šablona obsahuje chybu:\n%1\n\nUložit ji přesto?").arg(m_error)) != kv::Button::Yes)
        return false;
    const QString folder = QFileInfo(m_savePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        kv::ShowError(QStringLiteral("Šablonu tisku nelze uložit: složku „%1“ nelze vytvořit.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    QSaveFile file(m_savePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text().toUtf8()) < 0 || !file.commit()) {
        kv::ShowError(QStringLiteral("Šablonu tisku nelze uložit do „%1“: %2")
                          .arg(QDir::toNativeSeparators(m_savePath), file.errorString()));
        return false;
    }
    m_edit->document()->setModified(false);
    m_saved = true;
    return true;
}

void TemplateEditor::done(int result)
{
    if (result != QDialog::Accepted && isModified()) {
        switch (kv::Confirm(QStringLiteral("Uložit změny?"), kv::Buttons::YesNoCancel)) {
        case kv::Button::Yes:
            if (!save())
                return;
            result = QDialog::Accepted;
            break;
        case kv::Button::No:
            break;
        default:
            return;
        }
    }
    QDialog::done(result);
}

} // namespace report
