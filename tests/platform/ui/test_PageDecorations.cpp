// The colour field, picture, bevel, shape and lock button of generated record pages, checked
// on their painted pixels.
#include "platform/ui/Bevel.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/LockButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// grab paints the widget with its children; RGB32 makes pixelColor return opaque colours that
// compare exactly with QColor values.
QImage painted(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A page of a known colour, so that what a control leaves unpainted shows it.
struct Page {
    // The window is the parent of each control under test, so its grab shows the control over the
    // page's colour.
    QWidget window;
    Page()
    {
        window.resize(300, 200);
        // Without autoFillBackground the window would not fill itself with its Window colour, and
        // unpainted spots would not show blue.
        window.setAutoFillBackground(true);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        // Known Dark and Light colours let the bevel checks name exact edge colours.
        p.setColor(QPalette::Dark, QColor(10, 10, 10));
        p.setColor(QPalette::Light, QColor(250, 250, 250));
        window.setPalette(p);
    }
    // Grabs again on every call, so each check sees the state after the latest Set call.
    QColor at(int x, int y) { return painted(window).pixelColor(x, y); }
};

} // namespace

TEST(ColorPanel, KeepsTheStoredNumberAndPaintsItsColour)
{
    kv::ColorPanel panel;
    panel.resize(40, 20);
    // The stored number keeps red in the lowest byte and blue in the third, the reverse of
    // QColor's argument order.
    panel.SetValue(0x00FF8000); // blue 0xFF, green 0x80, red 0
    EXPECT_EQ(panel.Value(), 0x00FF8000);
    EXPECT_EQ(panel.Color(), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(painted(panel).pixelColor(20, 10), QColor(0, 0x80, 0xFF));

    // A system colour stays the number; only the paint follows the desktop.
    const int buttonFace = int(0xFF00000F);
    // The test expects this value to stay as stored while Color and the paint come from the
    // application palette's Button colour.
    panel.SetValue(buttonFace);
    EXPECT_EQ(panel.Value(), buttonFace);
    EXPECT_EQ(panel.Color(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(painted(panel).pixelColor(20, 10), QApplication::palette().color(QPalette::Button));
    // fromTColor maps stored numbers the same way as the panel; TColorNone becomes a fully
    // transparent colour.
    EXPECT_EQ(kv::fromTColor(int(0xFF000005)), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(kv::fromTColor(kv::TColorNone).alpha(), 0);

    panel.SetColor(QColor(1, 2, 3)); // a chosen colour becomes its number
    // QColor(1, 2, 3) is stored as 0x030201: red 1 in the low byte, blue 3 in the third.
    EXPECT_EQ(panel.Value(), 0x030201);

    // With bevels at both edges the pixels in columns 0 and 1 are no longer the fill colour, while
    // the middle still is.
    panel.SetBevels(kv::ColorPanel::Bevel::Raised, kv::ColorPanel::Bevel::Lowered);
    const QImage img = painted(panel);
    EXPECT_EQ(img.pixelColor(20, 10), QColor(1, 2, 3));
    EXPECT_NE(img.pixelColor(0, 10), QColor(1, 2, 3)); // the bevels surround it
    EXPECT_NE(img.pixelColor(1, 10), QColor(1, 2, 3));
}

TEST(ColorPanel, ReportsClicksAndDoubleClicks)
{
    kv::ColorPanel panel;
    panel.resize(40, 20);
    int clicks = 0, doubles = 0;
    QObject::connect(&panel, &kv::ColorPanel::Clicked, [&] { ++clicks; });
    QObject::connect(&panel, &kv::ColorPanel::DoubleClicked, [&] { ++doubles; });
    // The release arrives with no press before it and still counts as a click, because it lands
    // inside the 40 × 20 panel.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(99, 5), QPointF(99, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // x = 99 lies beyond the panel's width of 40.
    QApplication::sendEvent(&panel, &outside); // released away from the panel: no click
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &dbl);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

TEST(Bevel, PaintsEachShapeInItsStyle)
{
    Page page;
    kv::Bevel bevel(&page.window);
    bevel.setGeometry(10, 10, 100, 50);
    // page_ has a trailing underscore only so it does not clash with the variable page.
    const QColor dark(10, 10, 10), light(250, 250, 250), page_(0, 0, 255);

    // A lowered box spanning y 10 to 59 gets a dark line on its top edge and a light one on its
    // bottom edge, 10 + 50 − 1 = 59.
    bevel.SetShape(kv::Bevel::Box);
    bevel.SetStyle(kv::Bevel::Lowered);
    EXPECT_EQ(page.at(50, 10), dark);   // top edge in shadow
    EXPECT_EQ(page.at(50, 59), light);  // bottom edge lit
    EXPECT_EQ(page.at(50, 30), page_);  // the inside shows the page
    bevel.SetStyle(kv::Bevel::Raised);
    // Raised swaps the two colours of the same edges.
    EXPECT_EQ(page.at(50, 10), light);
    EXPECT_EQ(page.at(50, 59), dark);

    bevel.SetStyle(kv::Bevel::Lowered);
    // A lowered top line is a dark row at y 10 with a light row under it at y 11; the bottom edge
    // stays bare.
    bevel.SetShape(kv::Bevel::TopLine);
    EXPECT_EQ(page.at(50, 10), dark);
    EXPECT_EQ(page.at(50, 11), light);
    EXPECT_EQ(page.at(50, 59), page_);

    // A spacer paints nothing, not even at its top edge.
    bevel.SetShape(kv::Bevel::Spacer);
    EXPECT_EQ(page.at(50, 10), page_);

    // An unknown shape number is read as Frame, which draws a dark line at the left edge (x 10)
    // with a light one inside it (x 11).
    bevel.SetShape(42); // an unknown shape is the frame
    EXPECT_EQ(bevel.GetShape(), kv::Bevel::Frame);
    EXPECT_EQ(page.at(10, 30), dark);
    EXPECT_EQ(page.at(11, 30), light);
    // An unknown style number is read as Lowered.
    bevel.SetStyle(7);
    EXPECT_EQ(bevel.GetStyle(), kv::Bevel::Lowered);
    // Mouse events pass through the bevel to whatever lies under it.
    EXPECT_TRUE(bevel.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(Shape, PaintsTheTypeAndBrushAsNamed)
{
    Page page;
    kv::Shape shape(&page.window);
    shape.setGeometry(0, 0, 200, 100);
    const QColor white(255, 255, 255), black(0, 0, 0), page_(0, 0, 255);

    shape.SetType(kv::Shape::Rectangle);
    // A rectangle covering the whole 200 × 100 widget gets a black outline at its edge and a white
    // fill inside.
    EXPECT_EQ(page.at(0, 0), black);
    EXPECT_EQ(page.at(5, 5), white);

    // The circle takes the shorter side, 100, centred in 200 × 100, so it spans x 50 to 150: (20,
    // 50) lies outside and (52, 2) lies in its square but outside the circle.
    shape.SetType(kv::Shape::Circle); // a circle of 100 pixels in the middle
    EXPECT_EQ(page.at(100, 50), white);
    EXPECT_EQ(page.at(20, 50), page_);
    EXPECT_EQ(page.at(52, 2), page_); // the corner of its square stays clear

    // An ellipse fills the whole rectangle, so (20, 50) is now inside while the corner (3, 3)
    // stays outside.
    shape.SetType(kv::Shape::Ellipse);
    EXPECT_EQ(page.at(20, 50), white);
    EXPECT_EQ(page.at(3, 3), page_);

    // A clear brush leaves the inside unfilled, while the outline still reaches x 0.
    shape.SetBrushStyle(kv::Shape::Clear);
    EXPECT_EQ(page.at(100, 50), page_);
    EXPECT_EQ(page.at(0, 50), black); // the outline stays

    shape.SetBrushStyle(kv::Shape::Horizontal);
    EXPECT_EQ(kv::Shape::QtBrushStyle(shape.GetBrushStyle()), Qt::HorPattern);
    // Out-of-range numbers fall back to Solid for the brush and to Rectangle for the type.
    shape.SetBrushStyle(99);
    EXPECT_EQ(shape.GetBrushStyle(), kv::Shape::Solid);
    shape.SetType(-1);
    EXPECT_EQ(shape.GetType(), kv::Shape::Rectangle);
    // The table lists the Qt brush style for each of the eight brush numbers, 0 to 7, in order.
    const Qt::BrushStyle expected[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                       Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kv::Shape::QtBrushStyle(kv::Shape::BrushStyle(i)), expected[i]) << i;
}

TEST(PictureBox, LoadsTheNamedFileAndPlacesIt)
{
    // The directory and its files are removed when dir goes out of scope; the non-ASCII name
    // checks that loading works with such a path.
    QTemporaryDir dir;
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString png = dir.filePath(QStringLiteral("červená.png"));
    ASSERT_TRUE(red.save(png));

    Page page;
    kv::PictureBox box(&page.window);
    box.setGeometry(0, 0, 100, 50);
    ASSERT_TRUE(box.LoadFile(png));
    // By default the picture sits at the top left at its own size of 20 × 10.
    EXPECT_EQ(box.PictureRect(), QRect(0, 0, 20, 10));
    EXPECT_EQ(page.at(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(page.at(50, 25), QColor(0, 0, 255)); // transparent beyond the picture

    // Centred in 100 × 50, the 20 × 10 picture covers x 40 to 59 and y 20 to 29, so (50, 25) is
    // red and (5, 5) shows the page.
    box.SetCenter(true);
    EXPECT_EQ(page.at(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(page.at(5, 5), QColor(0, 0, 255));
    // Stretched, the picture covers the whole box, down to (95, 45).
    box.SetStretch(true);
    EXPECT_EQ(box.PictureRect(), box.rect());
    EXPECT_EQ(page.at(95, 45), QColor(255, 0, 0));
    // AutoSize shrinks the box to the picture's size.
    box.SetAutoSize(true);
    EXPECT_EQ(box.size(), QSize(20, 10));

    // A file that is no picture, or none at all: no picture, no error.
    const QString bad = dir.filePath(QStringLiteral("text.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file begins like a bitmap but holds no picture, so loading fails; the checks after it
    // expect no picture kept from the load before.
    f.write("BMnot a picture");
    f.close();
    EXPECT_FALSE(box.LoadFile(bad));
    EXPECT_FALSE(box.HasPicture());
    EXPECT_FALSE(box.LoadFile(dir.filePath(QStringLiteral("missing.png"))));
}

TEST(PictureBox, ABitmapIsTransparentInItsBottomLeftColour)
{
    QTemporaryDir dir;
    QImage bmp(10, 10, QImage::Format_RGB32);
    // The bitmap is green except for its red centre pixel; its bottom-left pixel, (0, 9), is
    // green.
    bmp.fill(QColor(0, 255, 0));
    bmp.setPixelColor(5, 5, QColor(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("obr.bmp"));
    ASSERT_TRUE(bmp.save(path, "BMP"));

    Page page;
    kv::PictureBox box(&page.window);
    box.setGeometry(0, 0, 10, 10);
    ASSERT_TRUE(box.LoadFile(path));
    // Green, the bottom-left colour, is left unpainted, so the page's blue shows at (1, 1) while
    // the red pixel is painted.
    EXPECT_EQ(page.at(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(page.at(5, 5), QColor(255, 0, 0));
}

TEST(LockButton, LocksItsFieldAndTurnsOverOnEachClick)
{
    QWidget window;
    QLineEdit field(&window);
    field.setObjectName(QStringLiteral("GenDetailCompEDITX12"));
    field.setGeometry(100, 40, 150, 21);
    // Attach places the button on the field's parent and names it with the second argument; its
    // tooltip is the field's object name.
    kv::LockButton *button = kv::LockButton::Attach(&field, QStringLiteral("GenDetailBtn1"));
    ASSERT_EQ(button->parentWidget(), &window);
    EXPECT_EQ(button->objectName(), QStringLiteral("GenDetailBtn1"));
    // The field gives up 21 pixels of its 150, as many as it is high, and the button starts one
    // pixel after the field's new right edge, at x 230.
    EXPECT_EQ(field.width(), 129);
    EXPECT_EQ(button->x(), 100 + 129 + 1);
    EXPECT_EQ(button->y(), 40);
    EXPECT_EQ(button->toolTip(), QStringLiteral("GenDetailCompEDITX12"));
    // A new button starts locked, with its field disabled.
    EXPECT_TRUE(button->Locked());
    EXPECT_FALSE(field.isEnabled());

    QList<bool> changes;
    // LockChanged carries the new state, so the two clicks give false, then true.
    QObject::connect(button, &kv::LockButton::LockChanged, [&](bool locked) { changes.append(locked); });
    button->click();
    EXPECT_FALSE(button->Locked());
    EXPECT_TRUE(field.isEnabled());
    button->click();
    EXPECT_TRUE(button->Locked());
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(changes, (QList<bool>{false, true}));
    // The two states must have different icons, compared as 16-pixel images.
    EXPECT_NE(kv::LockButton::LockIcon(true).pixmap(16).toImage(), kv::LockButton::LockIcon(false).pixmap(16).toImage());
}
