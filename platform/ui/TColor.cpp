#include "TColor.h"

#include <QWidget>

#include <QGuiApplication>
#include <QPalette>

namespace kv {

QColor systemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    auto c = [&pal](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return pal.color(group, role);
    };
    switch (index) {
    case 0: return c(QPalette::Button);                   // scroll bar
    case 1: return c(QPalette::Dark);                     // desktop
    case 2: case 27: return c(QPalette::Highlight);       // active caption (and its gradient)
    case 3: case 28: return c(QPalette::Mid);             // inactive caption
    case 4: case 30: return c(QPalette::Window);          // menu, menu bar
    case 5: return c(QPalette::Base);                     // window
    case 6: return c(QPalette::Shadow);                   // window frame
    case 7: return c(QPalette::WindowText);               // menu text
    case 8: return c(QPalette::Text);                     // window text
    case 9: return c(QPalette::HighlightedText);          // caption text
    case 10: case 11: return c(QPalette::Window);         // borders
    case 12: return c(QPalette::Dark);                    // application workspace
    case 13: case 29: return c(QPalette::Highlight);      // highlight, menu highlight
    case 14: return c(QPalette::HighlightedText);
    case 15: return c(QPalette::Button);                  // button face
    case 16: return c(QPalette::Dark);                    // button shadow
    case 17: return c(QPalette::Text, QPalette::Disabled);// grey text
    case 18: return c(QPalette::ButtonText);
    case 19: return c(QPalette::WindowText, QPalette::Inactive);
    case 20: return c(QPalette::Light);                   // button highlight
    case 21: return c(QPalette::Shadow);                  // dark shadow
    case 22: return c(QPalette::Midlight);                // light
    case 23: return c(QPalette::ToolTipText);             // info text
    case 24: return c(QPalette::ToolTipBase);             // info background
    case 26: return c(QPalette::Link);                    // hot light
    default: return c(QPalette::Base);
    }
}

void PaintBackground(QWidget &widget, int tcolor, QPalette::ColorRole role)
{
    QPalette palette = widget.palette();
    palette.setColor(role, fromTColor(tcolor));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace kv
