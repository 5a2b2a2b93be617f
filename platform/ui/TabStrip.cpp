/*
 * Draws a strip of tabs or push buttons that wraps into further rows when a row is full. layoutFor
 * places each tab left to right and starts a new row when the next one would pass the width.
 * ensureLayout caches those rectangles together with the width and tab count they were built for.
 * Every change that alters sizes calls relayout, which drops the cache, recounts the rows and asks
 * the parent layout for a new height. paintEvent and the mouse handlers read the cached places,
 * while texts and icons live in parallel lists kept in step with m_current by addTab and
 * removeTab.
 */
#include "TabStrip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

namespace kv {

namespace {
// Space between two buttons of the button look.
constexpr int kButtonGap = 5;
// The size a tab's icon is drawn in, and the space between it and the text.
constexpr int kIconSize = 16;
constexpr int kIconGap = 4;
} // namespace

TabStrip::TabStrip(QWidget *parent) : QWidget(parent)
{
    // The strip is fixed vertically, and its height depends on its width, so a parent layout asks
    // heightForWidth and grows the strip when the tabs wrap into more rows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Tracking lets mouseMoveEvent see moves with no button held, which the hover highlight needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TabStrip::setLook(Look look)
{
    if (look == m_look)
        return;
    m_look = look;
    relayout();
}

int TabStrip::addTab(const QString &text)
{
    m_texts.append(text);
    m_icons.append(QIcon());
    relayout();
    // m_current is negative only while there are no tabs, so the first tab added becomes current
    // and emits currentChanged(0).
    if (m_current < 0) {
        m_current = 0;
        emit currentChanged(0);
    }
    return count() - 1;
}

void TabStrip::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    m_texts.removeAt(index);
    m_icons.removeAt(index);
    if (m_hover >= count())
        m_hover = -1;
    const int before = m_current;
    // When the current tab itself is removed, its index stays and now names the next tab, or the
    // new last tab if it was last: with tabs 0 to 3 and 3 current, removing 3 leaves 2. Removing a
    // tab before the current one shifts the current index down by one.
    if (count() == 0)
        m_current = -1;
    else if (index < m_current || m_current >= count())
        m_current = m_current - 1;
    relayout();
    // Emits when the index moved, or when the current tab was the one removed even if the index
    // number stayed the same.
    if (m_current != before || index == before)
        emit currentChanged(m_current);
}

QString TabStrip::tabText(int index) const
{
    return index >= 0 && index < count() ? m_texts[index] : QString();
}

void TabStrip::setTabText(int index, const QString &text)
{
    if (index < 0 || index >= count() || m_texts[index] == text)
        return;
    m_texts[index] = text;
    // With one fixed width a new text moves nothing, so only that tab is repainted; a tab sized to
    // its text may push its neighbours to another row.
    if (m_tabWidth > 0)
        update(tabRect(index));
    else
        relayout();
}

QIcon TabStrip::tabIcon(int index) const
{
    return index >= 0 && index < count() ? m_icons[index] : QIcon();
}

void TabStrip::setTabIcon(int index, const QIcon &icon)
{
    if (index < 0 || index >= count())
        return;
    m_icons[index] = icon;
    // An icon adds 20 px to a tab's width and can raise the height of every row (see rowHeight).
    relayout();
}

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    update();
    emit currentChanged(index);
}

void TabStrip::setInactiveTabColor(const QColor &color)
{
    if (color == m_inactiveColor)
        return;
    m_inactiveColor = color;
    update();
}

void TabStrip::setTabWidth(int width)
{
    // Negative widths count as 0, which sizes the tabs to their text.
    width = std::max(0, width);
    if (width == m_tabWidth)
        return;
    m_tabWidth = width;
    relayout();
}

QRect TabStrip::tabRect(int index) const
{
    ensureLayout();
    return index >= 0 && index < int(m_rects.size()) ? m_rects[size_t(index)] : QRect();
}

int TabStrip::tabAt(const QPoint &pos) const
{
    ensureLayout();
    // The current tab is drawn on top of its neighbours, so it wins where they overlap.
    if (tabRect(m_current).contains(pos))
        return m_current;
    // With no current tab, tabRect(-1) is an empty rectangle and this loop decides alone.
    for (int i = 0; i < int(m_rects.size()); ++i)
        if (m_rects[size_t(i)].contains(pos))
            return i;
    return -1;
}

int TabStrip::rowCount() const
{
    ensureLayout();
    return m_rows;
}

int TabStrip::rowHeight() const
{
    const QFontMetrics fm = fontMetrics();
    const bool icons = std::any_of(m_icons.cbegin(), m_icons.cend(), [](const QIcon &i) { return !i.isNull(); });
    // One icon in any tab makes every row at least 16 px of content high, so all rows keep one
    // height.
    const int content = icons ? std::max(fm.height(), kIconSize) : fm.height();
    if (m_look == Look::Buttons) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        // Only the height of the style's size is used; the width of 10 is a placeholder.
        return style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(10, content), this).height();
    }
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, QSize(10, content + vframe), this).height();
}

int TabStrip::naturalWidth(int index) const
{
    const QFontMetrics fm = fontMetrics();
    // Text advance plus 20 px for an icon and its gap: a 60 px text with an icon asks the style
    // for 80 px plus its frame.
    const int text = fm.horizontalAdvance(m_texts[index]) + (m_icons[index].isNull() ? 0 : kIconSize + kIconGap);
    if (m_look == Look::Buttons) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.text = m_texts[index];
        return style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(text, fm.height()), this).width();
    }
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = m_texts[index];
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, QSize(text + hframe, fm.height()), this).width();
}

std::vector<QRect> TabStrip::layoutFor(int width) const
{
    std::vector<QRect> rects;
    rects.reserve(size_t(count()));
    const int h = rowHeight();
    const int gap = m_look == Look::Buttons ? kButtonGap : 0;
    int x = 0, y = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = m_tabWidth > 0 ? m_tabWidth : naturalWidth(i);
        // The x > 0 test keeps at least one tab on each row, so a tab wider than the strip sits
        // alone. For example, 80 px tabs in 200 px go at 0 and 80; the third would end at 240, so
        // it starts row two at y = h. Buttons add a gap of 5: they go at 0 and 85, then 170 + 80 >
        // 200 wraps at y = h + 5.
        if (x > 0 && x + w > width) {
            x = 0;
            y += h + gap;
        }
        rects.emplace_back(x, y, w, h);
        x += w + gap;
    }
    return rects;
}

void TabStrip::ensureLayout() const
{
    // The cache holds only for the width and tab count it was built with; relayout forces a
    // rebuild by setting m_layoutWidth to -1, which no width equals.
    if (m_layoutWidth == width() && m_rects.size() == size_t(count()))
        return;
    m_layoutWidth = width();
    m_rects = layoutFor(m_layoutWidth);
    int rows = 0, lastTop = -1;
    // Tops never decrease along the list, so each change of top starts a new row.
    for (const QRect &r : m_rects)
        if (r.top() != lastTop) {
            ++rows;
            lastTop = r.top();
        }
    m_rows = rows;
}

void TabStrip::relayout(bool always)
{
    const int rowsBefore = m_rows;
    m_layoutWidth = -1;
    ensureLayout();
    // A resize asks the layout for a new height only when the tabs took more or fewer rows.
    if (always || m_rows != rowsBefore)
        updateGeometry();
    update();
}

int TabStrip::heightForWidth(int width) const
{
    const std::vector<QRect> rects = layoutFor(width);
    // With no tabs the strip still keeps one row's height. Otherwise the height ends at the last
    // tab's bottom; QRect::bottom is top + height - 1, hence the + 1.
    return rects.empty() ? rowHeight() : rects.back().bottom() + 1;
}

QSize TabStrip::sizeHint() const
{
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += m_tabWidth > 0 ? m_tabWidth : naturalWidth(i);
    // The width is every tab on one row, gaps not counted; the height is taken at the current
    // width, or at that total before the strip has a width.
    return QSize(total, heightForWidth(width() > 0 ? width() : total));
}

QSize TabStrip::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, m_tabWidth > 0 ? m_tabWidth : naturalWidth(i));
    // The width is capped at 100 px, so the strip can be squeezed narrower than its widest tab.
    return QSize(std::min(widest, 100), heightForWidth(width() > 0 ? width() : widest));
}

void TabStrip::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QStylePainter p(this);
    auto drawTab = [&](int i) {
        const QRect r = m_rects[size_t(i)];
        // A style may draw the chosen tab reaching down into the pane; here that would cover the
        // row below, so every tab stays inside its own place.
        p.save();
        p.setClipRect(r);
        // Restore calls p.restore() on every return from the lambda, including the early returns
        // of the button look.
        struct Restore {
            QPainter &p;
            ~Restore() { p.restore(); }
        } restore{p};
        if (m_look == Look::Buttons) {
            QStyleOptionButton opt;
            opt.initFrom(this);
            opt.rect = r;
            opt.text = m_texts[i];
            opt.icon = m_icons[i];
            opt.iconSize = QSize(kIconSize, kIconSize);
            // initFrom copies hover and focus from the whole widget, so they are cleared here and
            // hover is set again only for the tab under the mouse.
            opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
            opt.state |= i == m_current ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
            if (i == m_hover)
                opt.state |= QStyle::State_MouseOver;
            if (i != m_current && m_inactiveColor.isValid()) {
                // The style's frame around the colour itself: a style lightens a button's colour,
                // and the tab is to show it as the grid beside it does.
                opt.palette.setColor(QPalette::Button, m_inactiveColor);
                p.drawControl(QStyle::CE_PushButtonBevel, opt);
                p.fillRect(r.adjusted(2, 2, -2, -2), m_inactiveColor);
                p.drawControl(QStyle::CE_PushButtonLabel, opt);
                return;
            }
            p.drawControl(QStyle::CE_PushButton, opt);
            return;
        }
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.text = m_texts[i];
        opt.icon = m_icons[i];
        opt.iconSize = QSize(kIconSize, kIconSize);
        opt.shape = QTabBar::RoundedNorth;
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (i != m_current && m_inactiveColor.isValid()) {
            opt.palette.setColor(QPalette::Button, m_inactiveColor);
            opt.palette.setColor(QPalette::Window, m_inactiveColor);
        }
        if (i == m_current)
            opt.state |= QStyle::State_Selected;
        if (i == m_hover)
            opt.state |= QStyle::State_MouseOver;
        // Position within its row.
        const bool first = i == 0 || m_rects[size_t(i - 1)].top() != r.top();
        const bool last = i == count() - 1 || m_rects[size_t(i + 1)].top() != r.top();
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
            : first                  ? QStyleOptionTab::Beginning
            : last                   ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        // The selected neighbour is reported only within the same row; a current tab on another
        // row does not affect this one's drawing.
        if (i - 1 == m_current && !first)
            opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (i + 1 == m_current && !last)
            opt.selectedPosition = QStyleOptionTab::NextIsSelected;
        p.drawControl(QStyle::CE_TabBarTab, opt);
    };
    // The current tab is painted last so it lies above its neighbours, matching the preference in
    // tabAt.
    for (int i = 0; i < count(); ++i)
        if (i != m_current)
            drawTab(i);
    if (m_current >= 0 && m_current < count())
        drawTab(m_current);
}

void TabStrip::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects; other buttons get QWidget's default handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int i = tabAt(event->position().toPoint());
    // A click outside every tab does nothing.
    if (i < 0)
        return;
    // tabBarClicked fires for every tab hit, the current one included; currentChanged follows only
    // when setCurrentIndex actually changes the index.
    emit tabBarClicked(i);
    setCurrentIndex(i);
}

void TabStrip::mouseMoveEvent(QMouseEvent *event)
{
    const int i = tabAt(event->position().toPoint());
    // Repaints only when the hovered tab changes, not on every move.
    if (i != m_hover) {
        m_hover = i;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TabStrip::leaveEvent(QEvent *event)
{
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With false, updateGeometry is called only when the new width changed the number of rows, not
    // on every resize.
    relayout(false);
}

void TabStrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font or style changes text widths and row heights, so the places are rebuilt.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

} // namespace kv
