#pragma once
// A strip of tabs that wraps into further rows when a row is full, drawn as tabs or as a row of
// push buttons, each with its text and an optional icon (16 x 16) before it. Every tab may be given one fixed width (TabWidth), so a window can lay out a
// known number of tabs per row. Its calls follow QTabBar: setting the current index from code
// emits currentChanged like a click does (block the signals to select quietly); a click on the
// current tab emits nothing.
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QWidget>

namespace kv {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    enum class Look { Tabs, Buttons };

    explicit TabStrip(QWidget *parent = nullptr);

    Look look() const { return m_look; }
    void setLook(Look look);

    int addTab(const QString &text); // the new tab's index; the first tab becomes current
    void removeTab(int index);
    int count() const { return int(m_texts.size()); }
    QString tabText(int index) const;
    void setTabText(int index, const QString &text);
    QIcon tabIcon(int index) const; // a null icon when the tab has none
    void setTabIcon(int index, const QIcon &icon);

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index); // an index outside the tabs is ignored

    // The colour the tabs other than the current one are drawn in (a button shows it flat inside
    // the style's frame, a tab as the style draws a tab of that colour); an invalid colour (the
    // default) leaves them in the style's colour.
    QColor inactiveTabColor() const { return m_inactiveColor; }
    void setInactiveTabColor(const QColor &color);

    // The width of every tab; 0 sizes each tab to its text.
    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);

    // Where a tab is drawn, and the tab under a point (-1 when none).
    QRect tabRect(int index) const;
    int tabAt(const QPoint &pos) const;
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void currentChanged(int index);
    void tabBarClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowHeight() const;
    int naturalWidth(int index) const;
    // Tab rectangles for a strip of the given width.
    std::vector<QRect> layoutFor(int width) const;
    void ensureLayout() const; // the tab places for the current width
    void relayout(bool always = true);

    Look m_look = Look::Tabs;
    QStringList m_texts;
    QList<QIcon> m_icons; // one per tab, null for none
    int m_current = -1;
    int m_tabWidth = 0;
    QColor m_inactiveColor;
    int m_hover = -1;
    mutable int m_rows = 0;
    mutable int m_layoutWidth = -1;
    mutable std::vector<QRect> m_rects;
};

} // namespace kv
