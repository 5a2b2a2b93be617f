#pragma once
// The appearance window: the colour scheme of buttons, grids and tabs, the background picture,
// the main font and the two-line list grids, stored once for the whole database in dn_app, and
// the start design the user opens after login (StartDesignGid, stored per user at logoff).
//
// A scheme button only names the scheme; "Uložit vzhled" stores scheme, picture switch, grid
// option and font and makes them the login values, so windows opened from now on take them. A
// loaded picture is stored at once. "Víceřádkové mřížky" is read by the view windows through
// MultilineGrids (frontend/core/uDNGlobal.h) whenever they load a list.
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QList>
#include <QStringList>

namespace Ui {
class T_frmScheme;
}
namespace kv {
class GradientButton;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class T_frmScheme;
inline T_frmScheme *_frmScheme = nullptr;

class T_frmScheme : public QDialog {
    Q_OBJECT
public:
    explicit T_frmScheme(QWidget *parent = nullptr);
    ~T_frmScheme() override;

    // The start designs the user may open after login, parallel lists shown in cboDesign: made
    // by each login ("<Žádný>" with 0, then every start the user may see, filled by the main
    // window's BuildAppMenus) and dropped by logoff.
    QStringList DesignTitles;
    QList<int> DesignGids;

    // What the login hands over: the background picture (the preview), the main font (the font
    // dialog's preset) and the stored two-line grid option.
    void SetLoginValues(const QImage &picture, const QFont &mainFont, bool twoLineGrids);

    // The main menu's "Vzhled produktu": cboDesign offers DesignTitles with the design gid
    // selected (nothing when it is not among them); the dialog is shown modally; afterwards,
    // however it was closed, the selected design's gid is returned, or designGid unchanged
    // when nothing is selected.
    int Run(int designGid);

    QLabel *Label1, *lblScheme, *Image1, *Label2;
    QList<kv::GradientButton *> XiButtons; // XiButton1 .. XiButton12
    QPushButton *btnOpen, *btnFont, *BitBtn1;
    QCheckBox *cbxImage, *cbxMultiline;
    QComboBox *cboDesign;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void XiButton1Click();
    void BitBtn1Click();
    void btnOpenClick();
    void btnFontClick();

    Ui::T_frmScheme *ui;
    QImage m_picture; // the preview's picture
    QFont m_font;     // the font dialog's font
};
