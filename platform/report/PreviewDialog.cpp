#include "PreviewDialog.h"

#include "PrintTemplate.h"
#include "Renderer.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

PreviewDialog::PreviewDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent)
    : QDialog(parent), m_tmpl(tmpl), m_data(data), m_title(title), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Náhled tisku – %1").arg(title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1000, 800);

    m_printer.setDocName(title);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("prvReport"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::updatePageLabel);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbPreview"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addAction = [&](const char *name, const QString &text, auto slot) {
        QAction *action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction("actPrint", QStringLiteral("Tisk…"), &PreviewDialog::printDocument);
    addAction("actPdf", QStringLiteral("Uložit do PDF…"), &PreviewDialog::saveAsPdf);
    toolbar->addSeparator();
    addAction("actFirst", QStringLiteral("První"), [this] { m_preview->setCurrentPage(1); });
    addAction("actPrevious", QStringLiteral("Předchozí"), [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(m_pageLabel);
    addAction("actNext", QStringLiteral("Další"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    addAction("actLast", QStringLiteral("Poslední"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    toolbar->addSeparator();
    addAction("actZoomIn", QStringLiteral("Přiblížit"), [this] { m_preview->zoomIn(); });
    addAction("actZoomOut", QStringLiteral("Oddálit"), [this] { m_preview->zoomOut(); });
    addAction("actFitWidth", QStringLiteral("Na šířku"), [this] { m_preview->fitToWidth(); });
    addAction("actFitPage", QStringLiteral("Celá stránka"), [this] { m_preview->fitInView(); });
    toolbar->addSeparator();
    addAction("actClose", QStringLiteral("Zavřít"), &QDialog::reject);

    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("lblProblems"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_problemLabel);

    m_preview->updatePreview(); // the pages exist before the window shows
}

int PreviewDialog::pageCount() const
{
    return m_preview->pageCount();
}

void PreviewDialog::paintPreview(QPrinter *printer)
{
    Renderer renderer(m_tmpl, m_data);
    QString failure;
    try {
        renderer.paint(*printer);
    } catch (const ReportError &error) {
        failure = error.message(); // the pages so far stay in view, the reason below them
    }
    m_problems = renderer.problems();
    if (!failure.isEmpty())
        m_problems.prepend(failure);
    m_problemLabel->setText(m_problems.join(u'\n'));
    m_problemLabel->setVisible(!m_problems.isEmpty());
}

void PreviewDialog::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("Strana %1 z %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void PreviewDialog::printDocument()
{
    PrintWithDialog(m_tmpl, m_data, m_title, this);
}

void PreviewDialog::saveAsPdf()
{
    SavePdfWithDialog(m_tmpl, m_data, m_title, this);
}

} // namespace report
