#pragma once
// A print template: the page, its margins, the four bands and their items, as read from a
// ".pts" file (the format is described in docs/print-templates.md). Positions and sizes are in
// millimetres, font sizes in points.
#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>

namespace report {

// A failure of the print layer with a Czech message for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A template that cannot be read: the line it stands on (1-based; 0 when the whole file is at
// fault) and what is wrong there.
class TemplateError : public ReportError {
public:
    TemplateError(int line, const QString &problem);
    int line() const { return m_line; }
    QString problem() const { return m_problem; }

private:
    int m_line;
    QString m_problem;
};

// One "{...}" of a text: a field or value name, or sum(name); an optional format and its
// argument ("{dok_sum:money}", "{dok_dat:date:d. M. yyyy}").
struct Placeholder {
    QString name;
    bool sum = false;
    QString format;
    QString argument;
    QString source; // the placeholder as written, braces included
};

// A text split into literal pieces and placeholders when the template is read.
struct TextPart {
    QString literal;
    std::optional<Placeholder> field;
};
using TextPattern = QList<TextPart>;

struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ItemKind { Text, Line, Box, Image };

struct Item {
    ItemKind kind = ItemKind::Text;
    int line = 0; // where the item stands in the template
    // Text, box, image: the rectangle (x, y, width, height) within the band. Line: from (x, y)
    // to (x + w, y + h).
    double x = 0, y = 0, w = 0, h = 0;
    TextPattern text; // a text item's content; an image item's file name
    // Text: the template's font with this item's overrides applied.
    std::optional<QString> fontFamily;
    std::optional<double> fontSize;
    std::optional<bool> bold, italic, underline;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    // Text in the detail or summary band: the band grows so that the wrapped text fits, and
    // the items below the text move down with it.
    bool grow = false;
    // Any item: printed only when this text ("{fak_ic}", "{fak_cis:vs}") is not empty in the
    // band's row; an empty pattern prints always.
    TextPattern condition;
    // Line and box: pen width in millimetres (0: no border), pen colour, box fill.
    double penWidth = 0.2;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    bool stretch = false; // image: fill the rectangle instead of keeping the proportions
};

enum class BandKind { Header, Detail, Summary, Footer };
inline constexpr int BandCount = 4;

// The template's name for a band ("header", "detail", "summary", "footer").
QString bandName(BandKind kind);

struct Band {
    bool present = false;
    double height = 0;
    int line = 0;
    QList<Item> items;
};

struct Template {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    FontSpec font;
    std::array<Band, BandCount> bands;
    // Folders where pictures with a relative file name are looked up, in order (the folder the
    // template was read from first); the program directory comes after them.
    QStringList pictureFolders;

    const Band &band(BandKind kind) const { return bands[size_t(kind)]; }
    Band &band(BandKind kind) { return bands[size_t(kind)]; }
    // The page in millimetres with the template's orientation.
    QSizeF pageSizeMM() const;
    QPageLayout pageLayout() const; // no margins: the template places everything itself
};

// Reads a template text; a TemplateError names the first faulty line.
Template parseTemplate(const QString &text);

// Reads a template file (UTF-8, with or without a byte order mark). A file that cannot be read
// or is no UTF-8 text is a TemplateError of line 0.
Template loadTemplate(const QString &path);

// Reads a file as UTF-8 text; a TemplateError of line 0 when it cannot.
QString readTemplateText(const QString &path);

} // namespace report
