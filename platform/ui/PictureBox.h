#pragma once
// A picture on a page: loads the file its caller names (the caller decides which paths are
// allowed) and draws it at its natural size from the top left corner, centred, or stretched to
// the control; with auto size the control takes the picture's size. Pictures are drawn
// transparent: an alpha channel is kept, and a bitmap without one shows the page through where
// it has the colour of its bottom left pixel.
#include <QImage>
#include <QWidget>

namespace kv {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Loads the file; false (and no picture) when it cannot be read as a picture.
    bool LoadFile(const QString &path);
    void Clear();
    bool HasPicture() const { return !m_image.isNull(); }
    const QImage &Picture() const { return m_image; }

    void SetAutoSize(bool on);
    void SetStretch(bool on);
    void SetCenter(bool on);
    bool AutoSize() const { return m_autoSize; }
    bool Stretch() const { return m_stretch; }
    bool Center() const { return m_center; }

    // Where the picture is drawn inside the control.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    bool m_autoSize = false, m_stretch = false, m_center = false;
};

} // namespace kv
