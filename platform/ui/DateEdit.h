#pragma once
// A line edit for a date "dd.MM.yyyy" that may also be empty. Enter (or the calendar button in
// the edit) opens a calendar dialog shown through the dialog seam; OK there takes the chosen
// date. The edit keeps whatever text it is given; Date() reads it.
#include <QDate>
#include <QLineEdit>

namespace kv {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date of the text (day, month and year separated by the date separator of the
    // formats; one or two digits for day and month); invalid when the text is none.
    QDate Date() const;
    // Writes the date in the short date format; an invalid date empties the edit.
    void SetDate(const QDate &date);
    // True when the text holds no digit.
    bool IsEmptyDate() const;

    // The caption of the calendar dialog ("Zvolte datum:").
    QString DialogTitle() const { return m_dialogTitle; }
    void SetDialogTitle(const QString &title) { m_dialogTitle = title; }

    // Opens the calendar at the edit's date (today when it has none); true when a date was taken.
    bool ShowCalendar();

signals:
    // After the calendar dialog took a date.
    void DateChosen(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_dialogTitle = QStringLiteral("Zvolte datum:");
};

// The date of a text "d.M.yyyy" (the separator of the formats); invalid when it is none.
QDate DateFromText(const QString &text);

} // namespace kv
