#include "Renderer.h"

#include "platform/os/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace report {
namespace {

constexpr double kEpsilon = 1e-6;

QString q(const QString &text)
{
    return QStringLiteral("„%1“").arg(text);
}

QFont itemFont(const Template &tmpl, const Item &item)
{
    QFont font(item.fontFamily.value_or(tmpl.font.family));
    font.setPointSizeF(item.fontSize.value_or(tmpl.font.size));
    font.setBold(item.bold.value_or(tmpl.font.bold));
    font.setItalic(item.italic.value_or(tmpl.font.italic));
    font.setUnderline(item.underline.value_or(tmpl.font.underline));
    return font;
}

// The height in millimetres a wrapped text takes in a box of the item's width. Measured at a
// printer's resolution and a little narrower than the box, so the print never needs a line
// more than the plan gave it room for.
double wrappedHeight(const Template &tmpl, const Item &item, const QString &text)
{
    constexpr double dpi = 1200;
    constexpr double dots = dpi / 25.4;
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFontMetricsF metrics(itemFont(tmpl, item), &device);
    const QRectF box(0, 0, item.w * dots * 0.97, 1e7);
    return metrics.boundingRect(box, int(item.align) | Qt::TextWordWrap, text).height() / dots;
}

// The top of the first item a growing band moves down: the bottom of its highest growing text.
double growLine(const Band &band)
{
    double line = std::numeric_limits<double>::max();
    for (const Item &item : band.items)
        if (item.kind == ItemKind::Text && item.grow)
            line = std::min(line, item.y + item.h);
    return line;
}

} // namespace

Renderer::Renderer(const Template &tmpl, const DataSource &data) : m_tmpl(tmpl), m_data(data)
{
    plan();
}

void Renderer::plan()
{
    m_pages.clear();
    const Band &header = m_tmpl.band(BandKind::Header);
    const Band &detail = m_tmpl.band(BandKind::Detail);
    const Band &summary = m_tmpl.band(BandKind::Summary);
    const Band &footer = m_tmpl.band(BandKind::Footer);
    const double pageHeight = m_tmpl.pageSizeMM().height();
    const double bodyTop = m_tmpl.marginTop + (header.present ? header.height : 0);
    const double footerTop = pageHeight - m_tmpl.marginBottom - (footer.present ? footer.height : 0);
    const int rows = m_data.rowCount();
    const int lastRow = rows - 1;

    PagePlan page;
    double y = bodyTop;
    int firstOnPage = -1; // the first detail row of the page
    int lastOnPage = -1;
    bool bodyUsed = false;
    int nextRow = 0;

    auto finishPage = [&] {
        const int headerRow = firstOnPage >= 0 ? firstOnPage : (rows > 0 ? std::min(nextRow, lastRow) : -1);
        const int footerRow = lastOnPage >= 0 ? lastOnPage : headerRow;
        if (header.present)
            page.placements.prepend(Placement{BandKind::Header, headerRow, m_tmpl.marginTop});
        if (footer.present)
            page.placements.append(Placement{BandKind::Footer, footerRow, footerTop});
        m_pages.append(page);
        page = PagePlan();
        y = bodyTop;
        firstOnPage = lastOnPage = -1;
        bodyUsed = false;
    };
    auto place = [&](BandKind kind, double height, int row) {
        // A band grows at most to the room between the header and the footer.
        const double extra = std::min(growth(m_tmpl.band(kind), row), std::max(0.0, footerTop - bodyTop - height));
        if (bodyUsed && y + height + extra > footerTop + kEpsilon)
            finishPage();
        page.placements.append(Placement{kind, row, y, extra});
        y += height + extra;
        bodyUsed = true;
    };

    if (detail.present) {
        for (int row = 0; row < rows; ++row) {
            nextRow = row;
            place(BandKind::Detail, detail.height, row);
            if (firstOnPage < 0)
                firstOnPage = row;
            lastOnPage = row;
        }
        nextRow = rows;
    }
    if (summary.present)
        place(BandKind::Summary, summary.height, rows > 0 ? lastRow : -1);
    finishPage();
}

void Renderer::note(const QString &problem)
{
    if (!m_problems.contains(problem))
        m_problems.append(problem);
}

QString Renderer::expand(const TextPattern &pattern, int row, int page, int line)
{
    // A value that cannot be written (a number too large for its format) stops the print with
    // the template's line: nothing half-printed is passed off as the print.
    auto failed = [&](const Placeholder &f, const std::exception &error) {
        return ReportError(QStringLiteral("Řádek %1 šablony: pole %2 nelze vypsat: %3")
                               .arg(line)
                               .arg(q(f.source), QString::fromUtf8(error.what())));
    };
    QString out;
    for (const TextPart &part : pattern) {
        if (!part.field) {
            out += part.literal;
            continue;
        }
        const Placeholder &f = *part.field;
        std::optional<Value> value;
        const QString name = f.name.toLower();
        if (f.sum) {
            try {
                value = m_data.sum(f.name);
            } catch (const std::exception &error) {
                throw failed(f, error);
            }
        } else if (name.startsWith(u'#')) {
            if (name == QLatin1String("#page"))
                value = Value::fromNumber(db::Decimal::fromInt(page + 1));
            else if (name == QLatin1String("#pages"))
                value = Value::fromNumber(db::Decimal::fromInt(pageCount()));
            else if (name == QLatin1String("#row"))
                value = row >= 0 ? Value::fromNumber(db::Decimal::fromInt(row + 1)) : Value();
            else if (name == QLatin1String("#count"))
                value = Value::fromNumber(db::Decimal::fromInt(m_data.rowCount()));
            else if (name == QLatin1String("#today"))
                value = Value::fromDate(QDate::currentDate());
        } else {
            value = m_data.value(f.name, row);
        }
        if (!value) {
            note(QStringLiteral("Pole %1 v šabloně nemá žádnou hodnotu v datech tisku.").arg(q(f.source)));
            out += f.source;
            continue;
        }
        std::optional<QString> text;
        try {
            text = formatValue(*value, f.format, f.argument);
        } catch (const std::exception &error) {
            throw failed(f, error);
        }
        if (!text) {
            note(QStringLiteral("Formát %1 pole %2 neznám.").arg(q(f.format), q(f.source)));
            out += f.source;
            continue;
        }
        out += *text;
    }
    return out;
}

bool Renderer::printed(const Item &item, int row, int page)
{
    return item.condition.isEmpty() || !expand(item.condition, row, page, item.line).trimmed().isEmpty();
}

QString Renderer::printedText(const Item &item, int row, int page)
{
    // Blanks around empty fields ("{uni_tit} {uni_jme}") do not shift the text.
    QString text = expand(item.text, row, page, item.line);
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

double Renderer::growth(const Band &band, int row)
{
    double extra = 0;
    for (const Item &item : band.items)
        if (item.kind == ItemKind::Text && item.grow && printed(item, row, 0))
            extra = std::max(extra, wrappedHeight(m_tmpl, item, printedText(item, row, 0)) - item.h);
    return extra;
}

void Renderer::paintItem(QPainter &painter, const Item &item, double left, double top, double extra, int row, int page)
{
    if (!printed(item, row, page))
        return;
    const QRectF rect((left + item.x) * m_dotsX, (top + item.y) * m_dotsY, item.w * m_dotsX,
                      (item.h + (item.grow ? extra : 0)) * m_dotsY);
    switch (item.kind) {
    case ItemKind::Text: {
        painter.setFont(itemFont(m_tmpl, item));
        painter.setPen(item.color);
        painter.setBrush(Qt::NoBrush);
        const int flags = int(item.align) | (item.wrap ? int(Qt::TextWordWrap) : 0);
        painter.drawText(rect, flags, printedText(item, row, page));
        break;
    }
    case ItemKind::Line:
        if (item.penWidth > 0) {
            painter.setPen(QPen(item.color, item.penWidth * m_dotsX, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(QLineF(rect.topLeft(), rect.bottomRight()));
        }
        break;
    case ItemKind::Box:
        painter.setPen(item.penWidth > 0 ? QPen(item.color, item.penWidth * m_dotsX, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                                         : QPen(Qt::NoPen));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        break;
    case ItemKind::Image: {
        QString name = expand(item.text, row, page, item.line).trimmed();
        name.replace(u'\\', u'/');
        if (name.isEmpty())
            break;
        QString path = name;
        if (QDir::isRelativePath(name)) {
            path = kv::programPath(name);
            for (const QString &folder : m_tmpl.pictureFolders) {
                const QString candidate = kv::resolvePath(folder, name);
                if (QFileInfo(candidate).isFile()) {
                    path = candidate;
                    break;
                }
            }
        }
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            note(QStringLiteral("Obrázek %1 nelze načíst (řádek %2 šablony).").arg(q(name)).arg(item.line));
            break;
        }
        QRectF target = rect;
        if (!item.stretch) {
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            target = QRectF(rect.topLeft(), size);
        }
        painter.drawImage(target, image);
        break;
    }
    }
}

void Renderer::paintPage(QPainter &painter, int page)
{
    for (const Placement &placement : m_pages[page].placements) {
        const Band &band = m_tmpl.band(placement.band);
        const double line = placement.extra > 0 ? growLine(band) : 0;
        for (const Item &item : band.items) {
            // What lies below a growing text moves down by what the band grew.
            const bool below = placement.extra > 0 && !item.grow && item.y >= line - kEpsilon;
            paintItem(painter, item, m_tmpl.marginLeft, placement.y + (below ? placement.extra : 0), placement.extra,
                      placement.row, page);
        }
    }
}

bool Renderer::paint(QPagedPaintDevice &device)
{
    m_problems.clear();
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(m_tmpl.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    m_dotsX = device.logicalDpiX() / 25.4;
    m_dotsY = device.logicalDpiY() / 25.4;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

int writePdf(const Template &tmpl, const DataSource &data, const QString &path, const QString &title)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw ReportError(QStringLiteral("Soubor PDF %1 nelze zapsat: složka %2 neexistuje.").arg(q(path), q(folder)));
    Renderer renderer(tmpl, data);
    // The file appears only when the whole print is in it; a print that fails on the way
    // leaves no file (and an earlier file of that name as it was).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(q(path)));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        if (!renderer.paint(writer))
            throw ReportError(QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(q(path)));
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(q(path)));
    return renderer.pageCount();
}

} // namespace report
