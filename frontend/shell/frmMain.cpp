#include "frmMain.h"

#include "frontend/core/uDNGlobal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPaintEvent>

int StartDesignGid = 0;
QString FileVersionText;
T_frmMain *_frmMain = nullptr;

namespace {

// The MDI client area: its background is the main window's picture stretched over the main
// window's client size; without a picture it paints as usual.
class BackgroundMdiArea : public QMdiArea {
public:
    BackgroundMdiArea(T_frmMain *owner) : QMdiArea(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QPixmap picture = m_owner->Image1->pixmap();
        if (picture.isNull()) {
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        painter.drawPixmap(QRect(QPoint(0, 0), m_owner->size()), picture);
    }

private:
    T_frmMain *m_owner;
};

} // namespace

T_frmMain::T_frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("_frmMain"));
    _frmMain = this;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    MdiArea = new BackgroundMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(MdiArea);
    resize(1024, 700);
    FormCreate();
}

T_frmMain::~T_frmMain()
{
    if (_frmMain == this)
        _frmMain = nullptr;
}

void T_frmMain::FormCreate()
{
    FileVersionText = QCoreApplication::applicationVersion();
    ApplyMainWindowHint(Hint);
}
