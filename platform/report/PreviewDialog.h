#pragma once
// The print preview: the pages of a template over its data as they will print, with page
// navigation and zoom, printing through the print dialog and saving as a PDF file.
#include "DataSource.h"
#include "Template.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;

namespace report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const Template &tmpl, const DataSource &data, const QString &title, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return m_preview; }
    int pageCount() const;
    // The problems of the last painting (unknown fields, unreadable pictures), as the window
    // shows them below the pages.
    QStringList problems() const { return m_problems; }

public slots:
    void printDocument(); // the print dialog, then the printer
    void saveAsPdf();     // asks for a file name, then writes the PDF

private slots:
    void paintPreview(QPrinter *printer);
    void updatePageLabel();

private:
    Template m_tmpl;
    DataSource m_data;
    QString m_title;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_problemLabel = nullptr;
    QStringList m_problems;
};

} // namespace report
