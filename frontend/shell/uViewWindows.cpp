/*
 * Holds the single start-window opener, empty until SetStartWindowOpener is called, and keeps each
 * window's tag as a Qt dynamic property.
 */
#include "uViewWindows.h"

#include <QObject>
#include <QVariant>

namespace {

StartWindowOpener &opener()
{
    static StartWindowOpener current;
    return current;
}

} // namespace

void SetStartWindowOpener(StartWindowOpener newOpener)
{
    opener() = std::move(newOpener);
}

const StartWindowOpener &CurrentStartWindowOpener()
{
    return opener();
}

int WindowTag(const QObject &window)
{
    // A window without the property reads as 0.
    return window.property(WindowTagProperty).toInt();
}

void SetWindowTag(QObject &window, int tag)
{
    window.setProperty(WindowTagProperty, tag);
}
