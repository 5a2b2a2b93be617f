/*
 * Runs the appearance dialog. The twelve scheme buttons only name a scheme in lblScheme. Saving
 * stores the scheme, picture switch, grid option and FontSpec through storeAndCommit and then
 * updates the globals. Loading a picture stores it at once, and the font dialog rewrites FontSpec.
 * Run fills the design list, shows the dialog modally and returns the design gid.
 */
#include "frmScheme.h"
#include "ui_frmScheme.h"

#include "uAppearance.h"

#include "frontend/core/dmMain.h"
#include "frontend/core/uDNGlobal.h"
#include "frontend/core/uDNRoutines.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GradientButton.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QPixmap>
#include <QShowEvent>

#include <functional>

namespace {

// Runs a write of dn_app on the data module's scratch query and commits it; a failure is rolled
// back whole and shown under what failed.
bool storeAndCommit(const std::function<void()> &write, const QString &failure)
{
    try {
        write();
        DM->TR_Pom->Commit();
        return true;
    } catch (const db::DbError &error) {
        try {
            // A failing rollback is ignored so the message shows the original error.
            DM->TR_Pom->Rollback();
        } catch (const db::DbError &) {
        }
        kv::ShowError(failure + u'\n' + error.Message());
        return false;
    }
}

} // namespace

T_frmScheme::T_frmScheme(QWidget *parent) : QDialog(parent), ui(new Ui::T_frmScheme)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("_frmScheme"));
    _frmScheme = this;
    // Fixed at the size the designer layout gives.
    setFixedSize(size());
    Label1 = ui->Label1;
    lblScheme = ui->lblScheme;
    Image1 = ui->Image1;
    Label2 = ui->Label2;
    btnOpen = ui->btnOpen;
    btnFont = ui->btnFont;
    BitBtn1 = ui->BitBtn1;
    cbxImage = ui->cbxImage;
    cbxMultiline = ui->cbxMultiline;
    cboDesign = ui->cboDesign;
    XiButtons = {ui->XiButton1, ui->XiButton2, ui->XiButton3, ui->XiButton4, ui->XiButton5, ui->XiButton6,
                 ui->XiButton7, ui->XiButton8, ui->XiButton9, ui->XiButton10, ui->XiButton11, ui->XiButton12};
    for (kv::GradientButton *button : XiButtons) {
        // Each button's caption names its scheme, and the button is painted in that scheme.
        button->SetColorScheme(dn::ColorSchemeIndex(button->text()));
        // All twelve share one handler, which tells them apart by sender().
        connect(button, &QAbstractButton::clicked, this, &T_frmScheme::XiButton1Click);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmScheme::BitBtn1Click);
    connect(btnOpen, &QPushButton::clicked, this, &T_frmScheme::btnOpenClick);
    connect(btnFont, &QPushButton::clicked, this, &T_frmScheme::btnFontClick);
    // The global changes as soon as the box is toggled, before and without a save.
    connect(cbxMultiline, &QCheckBox::toggled, this, [](bool on) { MultilineGrids = on; });
}

T_frmScheme::~T_frmScheme()
{
    delete ui;
    if (_frmScheme == this)
        _frmScheme = nullptr;
}

void T_frmScheme::SetLoginValues(const QImage &picture, const QFont &mainFont, bool twoLineGrids)
{
    m_picture = picture;
    // A null picture clears the preview instead of converting an empty image.
    Image1->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    m_font = mainFont;
    cbxMultiline->setChecked(twoLineGrids);
    MultilineGrids = twoLineGrids;
}

int T_frmScheme::Run(int designGid)
{
    cboDesign->clear();
    cboDesign->addItems(DesignTitles);
    // indexOf gives -1 for an unknown gid, which leaves nothing selected.
    cboDesign->setCurrentIndex(static_cast<int>(DesignGids.indexOf(designGid)));
    kv::ShowModal(*this);
    const int chosen = cboDesign->currentIndex();
    // With DesignGids {0, 7, 12} and row 2 chosen the result is 12; with no row chosen, designGid
    // comes back unchanged.
    return chosen >= 0 && chosen < DesignGids.size() ? DesignGids.at(chosen) : designGid;
}

void T_frmScheme::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmScheme::FormActivate()
{
    lblScheme->setText(SchemeName);
    // Any BackgroundImage above 0 counts as the picture being shown.
    cbxImage->setChecked(BackgroundImage > 0);
}

void T_frmScheme::XiButton1Click()
{
    if (auto *button = qobject_cast<kv::GradientButton *>(sender()))
        lblScheme->setText(button->text());
}

void T_frmScheme::BitBtn1Click()
{
    const AppearanceValues values{lblScheme->text(), cbxImage->isChecked(), cbxMultiline->isChecked(), FontSpec};
    // On failure none of the globals change.
    if (!storeAndCommit([&] { SaveAppearance(*DM->Q_Pom, values); }, QStringLiteral("Vzhled se nepodařilo uložit do databáze:")))
        return; // the dialog stays open with the user's choice
    SchemeIndex = dn::ColorSchemeIndex(values.SchemeName);
    SchemeName = values.SchemeName;
    if (values.ShowImage) {
        // Takes the preview's picture, either the one from the login or a file loaded in this
        // session.
        BackgroundBitmap = m_picture;
        BackgroundImage = 1;
    } else {
        BackgroundImage = 0;
    }
    accept();
}

void T_frmScheme::btnOpenClick()
{
    QFileDialog dialog(this, btnOpen->text(), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    // Uses Qt's own dialog, as btnFontClick does.
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Obrázky (*.bmp *.png *.jpg *.jpeg)"), QStringLiteral("Všechny soubory (*)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // A cancelled dialog or an empty selection changes nothing.
    if (kv::ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const BackgroundPicture picture = ReadBackgroundPicture(dialog.selectedFiles().constFirst());
    if (!picture.Error.isEmpty()) {
        kv::ShowError(picture.Error);
        return;
    }
    // Stored before the preview changes, so the preview never shows a picture the database lacks.
    if (!storeAndCommit([&] { StorePicture(*DM->Q_Pom, picture.Bytes); }, QStringLiteral("Obrázek se nepodařilo uložit do databáze:")))
        return;
    m_picture = picture.Image;
    Image1->setPixmap(QPixmap::fromImage(m_picture));
}

void T_frmScheme::btnFontClick()
{
    QFontDialog dialog(m_font, this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (kv::ShowModal(dialog) != QDialog::Accepted)
        return;
    // Kept even if FontSpec cannot be parsed, so the next font dialog starts from this choice.
    m_font = dialog.selectedFont();
    dn::FontDef chosen;
    dn::StringToFont(FontSpec, chosen); // keeps the stored colour
    chosen.Font = m_font;
    FontSpec = dn::FontToString(chosen);
}
