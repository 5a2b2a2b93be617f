#pragma once
// The template editor: the template's text on the left, a live preview over the print's real
// data on the right, and the first error of the text with its line below. "Uložit" writes the
// template into its save path (the user's template folder, so the delivered template stays as
// it was) and closes; "Zpět" closes and asks first when there are unsaved changes.
#include "DataSource.h"
#include "Template.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;

namespace report {

class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    // text: the template as it stands now (empty for a new one); savePath: the file "Uložit"
    // writes; pictureFolders: where its pictures are found.
    TemplateEditor(const QString &text, const QString &savePath, const DataSource &data, const QString &title,
                   const QStringList &pictureFolders = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString savePath() const { return m_savePath; }
    bool isModified() const;
    bool saved() const { return m_saved; }

    // The state of the text as the line below the editor shows it: empty when the template is
    // sound, else its first error ("Řádek 3: ...") or its printing problems.
    QString status() const;
    QPlainTextEdit *editor() const { return m_edit; }
    QPrintPreviewWidget *preview() const { return m_preview; }
    int pageCount() const;

public slots:
    // Reads the text now and redraws the preview (it also happens shortly after every change).
    void refreshPreview();
    // Writes the template into the save path (asks first when the text has an error). True when
    // it was written.
    bool save();
    void done(int result) override;

private slots:
    void paintPreview(QPrinter *printer);

private:
    QString m_savePath;
    DataSource m_data;
    QStringList m_pictureFolders;
    QPrinter m_printer;
    QPlainTextEdit *m_edit = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_status = nullptr;
    QTimer m_timer;
    std::optional<Template> m_template; // the last sound state of the text
    QString m_error;
    QStringList m_problems;
    bool m_saved = false;
};

} // namespace report
