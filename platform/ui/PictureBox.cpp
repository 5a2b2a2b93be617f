/*
 * Reads an image file into m_image, keying out the bottom left colour of a bitmap without alpha,
 * and paints it in the rectangle PictureRect works out from the stretch and centre flags. With
 * auto size the control follows the picture on each load.
 */
#include "PictureBox.h"

#include <QImageReader>
#include <QPainter>

namespace kv {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

bool PictureBox::LoadFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the image's metadata, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    // A failed read clears the old picture too, so HasPicture then gives false.
    if (image.isNull()) {
        Clear();
        return false;
    }
    if (format == "bmp" && !image.hasAlphaChannel()) {
        // A bitmap is transparent in the colour of its bottom left pixel.
        const QRgb key = image.pixel(0, image.height() - 1);
        // Converted first so every pixel has an alpha byte; alpha is ignored in the comparison,
        // and a match becomes 0, fully transparent.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
        }
    }
    m_image = image;
    if (m_autoSize)
        resize(m_image.size());
    update();
    return true;
}

void PictureBox::Clear()
{
    m_image = QImage();
    update();
}

void PictureBox::SetAutoSize(bool on)
{
    m_autoSize = on;
    if (on && HasPicture())
        resize(m_image.size());
}

void PictureBox::SetStretch(bool on)
{
    m_stretch = on;
    update();
}

void PictureBox::SetCenter(bool on)
{
    m_center = on;
    update();
}

QRect PictureBox::PictureRect() const
{
    if (!HasPicture())
        return {};
    if (m_stretch)
        return rect();
    QRect r(QPoint(0, 0), m_image.size());
    if (m_center)
        r.moveCenter(rect().center());
    return r;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!HasPicture())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PictureRect(), m_image);
}

} // namespace kv
