#include "FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kv {

namespace {

// Watches the window's exposure; the window paints while its expose event is handled, so the
// work is queued from there and runs once that has finished.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> then, int fallbackMs)
        : QObject(window), m_window(window), m_then(std::move(then))
    {
        // The window's native handle, made now when the window is not shown yet.
        window->winId();
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { queue(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            queue();
        return false;
    }

private:
    void queue()
    {
        if (m_queued)
            return;
        m_queued = true;
        // Not tied to this watch: the work may run event loops of its own (dialogs) while the
        // watch is deleted.
        QTimer::singleShot(0, [window = m_window, then = std::move(m_then)] {
            if (window)
                then();
        });
        deleteLater();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_then;
    bool m_queued = false;
};

} // namespace

void AfterFirstPaint(QWidget *window, std::function<void()> then, int fallbackMs)
{
    new FirstPaintWatch(window, std::move(then), fallbackMs);
}

} // namespace kv
