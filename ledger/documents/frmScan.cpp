/*
 * Shows and replaces the scanned copy of one record. ShowScans sets ScanKind, ScanRecordId and the
 * caption on the shared window and shows it. FormActivate then looks up the record's scan row,
 * sets whether a store inserts or updates (ScanMode, ScanGid) and loads the picture file built
 * from kind, key and stored extension. btnLoadCopyClick checks a chosen picture and hands it to
 * storeCopy, which moves it into place while keeping the old file aside and records the row in a
 * committed savepoint, undoing the file steps if the database refuses. The check boxes and
 * Panel2's resize events keep the picture's placement up to date.
 */
#include "frmScan.h"
#include "ui_frmScan.h"

#include "uScan.h"

#include "common/uGlot.h"
#include "common/uRoutines.h"
#include "ledger/core/uGlobal.h"
#include "ledger/core/uSavepoint.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TColor.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

T_frmScan *_frmScan = nullptr;

namespace {

QString T(const char *text)
{
    return Translate(QString::fromUtf8(text));
}

// The name filter of the picture dialogs: every format the readers (or writers) know.
QString PictureFilter(const QList<QByteArray> &formats)
{
    // Builds a "*.ext" pattern from each format name; the filter's second entry matches every
    // file.
    QStringList patterns;
    for (const QByteArray &f : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    return T("Obrázky") + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(");;") + T("Všechny soubory")
        + QStringLiteral(" (*)");
}

} // namespace

// Does nothing when the shared window does not exist. FormActivate reads everything it needs from
// these three values.
void ShowScans(QChar kind, const QString &recordId, const QString &caption)
{
    if (!_frmScan)
        return;
    _frmScan->ScanKind = kind;
    _frmScan->ScanRecordId = recordId;
    _frmScan->setWindowTitle(caption);
    kv::ShowModal(*_frmScan);
}

T_frmScan::T_frmScan(db::Database *IBDB, db::Transaction *TR_Def, QWidget *parent)
    : QDialog(parent), ui(new Ui::T_frmScan), m_tr(TR_Def)
{
    ui->setupUi(this);
    QPalette right = ui->Panel1->palette();
    right.setColor(QPalette::Window, kv::fromTColor(4227327));
    ui->Panel1->setPalette(right);

    // The picture lies over the panel, whose caption shows through while there is none.
    Image1 = new kv::PictureBox(ui->Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    ui->Panel2->installEventFilter(this);

    Q_Pom = new db::Query(IBDB, TR_Def, this);
    Q_Pom->setObjectName(QStringLiteral("Q_Pom"));

    connect(ui->btnLoadCopy, &QPushButton::clicked, this, &T_frmScan::btnLoadCopyClick);
    connect(ui->btnSaveCopy, &QPushButton::clicked, this, &T_frmScan::btnSaveCopyClick);
    connect(ui->cbxStretch, &QCheckBox::clicked, this, &T_frmScan::cbxStretchClick);
    connect(ui->cbxAuto, &QCheckBox::clicked, this, &T_frmScan::cbxAutoClick);
    connect(ui->cbxCenter, &QCheckBox::clicked, this, &T_frmScan::cbxCenterClick);
}

T_frmScan::~T_frmScan()
{
    if (_frmScan == this)
        _frmScan = nullptr;
    delete ui;
}

void T_frmScan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void T_frmScan::hideEvent(QHideEvent *event)
{
    // Only hides the program requests clear the picture, so minimising keeps it.
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

bool T_frmScan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Panel2 && event->type() == QEvent::Resize)
        fitImage();
    // The event is passed on rather than consumed, so Panel2 still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void T_frmScan::fitImage()
{
    // With AutoSize on, the box keeps its own size and sits at the top left corner; otherwise it
    // fills the panel.
    if (Image1->AutoSize())
        Image1->move(0, 0);
    else
        Image1->setGeometry(ui->Panel2->rect());
}

void T_frmScan::FormActivate()
{
    // The button texts from the form go through Translate on each show.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ui->btnLoadCopy, ui->btnSaveCopy, ui->cbxStretch, ui->cbxAuto, ui->cbxCenter})
        b->setText(Translate(b->text()));
    ui->btnLoadCopy->setEnabled(true);
    ui->btnSaveCopy->setEnabled(true);
    // Nothing of an earlier record survives into this one, however the reading below ends.
    ScanMode.clear();
    ScanGid.clear();
    m_storedExt.clear();
    m_storedFile.clear();
    ui->Label1->clear();
    Image1->Clear();
    fitImage();
    ui->Panel2->setText(T("..:: Žádná kopie v databázi ::.."));

    bool keyOk = false;
    // A record id that does not parse as an integer, for example an empty one, disables both
    // buttons; ScanMode then stays empty, so storeCopy would refuse as well.
    const qint64 key = ScanRecordId.trimmed().toLongLong(&keyOk);
    if (!keyOk) {
        ui->btnLoadCopy->setEnabled(false);
        ui->btnSaveCopy->setEnabled(false);
        return;
    }
    try {
        OpenBound(*Q_Pom, scan::SelectRow(ScanKind, key));
        // No row found: the next store inserts one, and saving is disabled because there is no
        // picture.
        if (Q_Pom->Eof()) {
            Q_Pom->Close();
            ScanMode = QStringLiteral("insert");
            ui->Panel2->setText(T("Tento doklad dosud nemá scanovou kopii."));
            ui->btnSaveCopy->setEnabled(false);
            return;
        }
        // Fields 0 to 2 of the row are its id, the stamp shown in Label1 and the file extension.
        ScanGid = Q_Pom->Fields(0).AsString();
        ui->Label1->setText(Q_Pom->Fields(1).AsString());
        m_storedExt = Q_Pom->Fields(2).AsString().trimmed();
        Q_Pom->Close();
    } catch (const db::DbError &e) {
        Q_Pom->Close();
        ui->btnLoadCopy->setEnabled(false);
        ui->btnSaveCopy->setEnabled(false);
        kv::ShowError(e.Message());
        return;
    }
    // The row is this record's own: a copy stored from here replaces it, also when its picture
    // cannot be shown.
    ScanMode = QStringLiteral("edit");
    ui->Panel2->clear();
    // An invalid stored extension is never turned into a file path, so no load is attempted.
    if (!scan::IsValidExtension(m_storedExt)) {
        ui->Panel2->setText(T("Kopie v databázi má neplatnou příponu souboru."));
        ui->btnSaveCopy->setEnabled(false);
        return;
    }
    // The file path is built from kind, key and the stored extension rather than read from the
    // row.
    m_storedFile = ProgramPath(scan::RelativePath(ScanKind, key, m_storedExt));
    // A missing or unreadable file leaves ScanMode at edit, so loading a new copy still replaces
    // the row.
    if (!Image1->LoadFile(m_storedFile)) {
        ui->Panel2->setText(T("Soubor kopie nelze načíst:") + u' ' + QDir::toNativeSeparators(m_storedFile));
        ui->btnSaveCopy->setEnabled(false);
        kv::ShowError(T("Soubor kopie nelze načíst:") + u' ' + QDir::toNativeSeparators(m_storedFile));
    }
    fitImage();
}

void T_frmScan::btnLoadCopyClick()
{
    const QString source = kv::ChooseFile(this, QStringLiteral("OpenPictureDialog1"), kv::FileDialogMode::Open,
                                          PictureFilter(QImageReader::supportedImageFormats()));
    if (source.isEmpty())
        return;
    // The extension is checked before any file is touched, because it becomes part of the stored
    // file name.
    const QString extension = scan::ExtensionOf(source);
    if (!scan::IsValidExtension(extension)) {
        kv::ShowError(T("Přípona souboru musí být tečka a jedno až pět písmen nebo číslic:") + u' '
                      + QFileInfo(source).fileName());
        return;
    }
    // A throwaway PictureBox shows the file loads before it is copied, so nothing unreadable
    // reaches the scan folder or the database.
    kv::PictureBox probe;
    if (!probe.LoadFile(source)) {
        kv::ShowError(T("Soubor není obrázek, který lze načíst:") + u' ' + QDir::toNativeSeparators(source));
        return;
    }
    if (!storeCopy(source, extension))
        return;
    // Shows the copy from its new stored place, not the chosen source file.
    Image1->LoadFile(ProgramPath(scan::RelativePath(ScanKind, ScanRecordId.trimmed().toLongLong(), extension)));
    fitImage();
    ui->Panel2->clear();
    // One store per showing.
    ui->btnLoadCopy->setEnabled(false);
    ui->btnSaveCopy->setEnabled(false);
}

bool T_frmScan::storeCopy(const QString &source, const QString &extension)
{
    bool keyOk = false;
    const qint64 key = ScanRecordId.trimmed().toLongLong(&keyOk);
    const bool edit = ScanMode == QLatin1String("edit");
    bool gidOk = false;
    const qint64 gid = ScanGid.toLongLong(&gidOk);
    // Refuses when the record id does not parse, when FormActivate set no mode, or in edit mode
    // when the row id does not parse.
    if (!keyOk || (!edit && ScanMode != QLatin1String("insert")) || (edit && !gidOk))
        return false;

    const QString failed = T("Kopii se nepodařilo uložit do složky SCAN:") + u' ';
    const QString folder = ProgramPath(scan::Folder);
    // mkpath also succeeds when the folder already exists; the isDir check catches a plain file
    // with that name.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        kv::ShowError(failed + QDir::toNativeSeparators(folder));
        return false;
    }
    const QString target = ProgramPath(scan::RelativePath(ScanKind, key, extension));
    // The picture is copied to a .part file first, so a broken copy never takes the target's name.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!CopyFileBlocks(source, part)) {
        QFile::remove(part);
        kv::ShowError(failed + QDir::toNativeSeparators(target));
        return false;
    }
    // The stored copy steps aside until the new one is recorded, so a refused statement
    // leaves the old picture where it was.
    const QString old = edit && scan::IsValidExtension(m_storedExt)
        ? ProgramPath(scan::RelativePath(ScanKind, key, m_storedExt)) : QString();
    const QString backup = old.isEmpty() ? QString() : old + QStringLiteral(".old");
    // Undoes the file steps: removes the new file and the part file, and puts the old picture back
    // if it was set aside.
    auto restore = [&] {
        QFile::remove(target);
        QFile::remove(part);
        if (!backup.isEmpty() && QFile::exists(backup))
            QFile::rename(backup, old);
    };
    // A leftover .old file is removed first so the rename can succeed.
    if (!backup.isEmpty() && QFile::exists(old)) {
        QFile::remove(backup);
        if (!QFile::rename(old, backup)) {
            QFile::remove(part);
            kv::ShowError(failed + QDir::toNativeSeparators(old));
            return false;
        }
    }
    // Clears the target name in case a file already sits there that was not set aside, for example
    // in insert mode.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        restore();
        kv::ShowError(failed + QDir::toNativeSeparators(target));
        return false;
    }

    // The stamp written to the row is also what Label1 shows afterwards.
    const QString stamp = scan::TimeStamp(QDateTime::currentDateTime());
    try {
        // The row and its commit together: a refused commit leaves no row waiting for the next one.
        CommitWithinSavepoint(*Q_Pom, QStringLiteral("SCAN_STORE"), [&] {
            // The update keeps the row id and changes the stamp and extension; the insert creates
            // the row for the kind and record id.
            ExecBound(*Q_Pom, edit ? scan::UpdateRow(gid, stamp, extension) : scan::InsertRow(ScanKind, key, stamp, extension));
        });
    } catch (const db::DbError &e) {
        restore();
        kv::ShowError(T("Kopii se nepodařilo zapsat do databáze:") + u' ' + e.Message());
        return false;
    }
    // The backup is deleted only after the commit, so until then the old picture can still be
    // restored.
    if (!backup.isEmpty())
        QFile::remove(backup);
    ui->Label1->setText(stamp);
    // The new extension and path become the stored ones for the rest of this showing.
    m_storedExt = extension;
    m_storedFile = target;
    return true;
}

void T_frmScan::btnSaveCopyClick()
{
    if (!Image1->HasPicture())
        return;
    QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    const QString path = kv::ChooseFile(this, QStringLiteral("SavePictureDialog1"), kv::FileDialogMode::Save, PictureFilter(formats));
    if (path.isEmpty())
        return;
    // A name without a known picture extension is written in the stored copy's format.
    const QByteArray format = formats.contains(QFileInfo(path).suffix().toLower().toLatin1())
        ? QByteArray() : QByteArrayLiteral("png");
    // A null format lets QImage choose the format from the suffix.
    if (!Image1->Picture().save(path, format.isEmpty() ? nullptr : format.constData()))
        kv::ShowError(T("Obrázek se nepodařilo uložit:") + u' ' + QDir::toNativeSeparators(path));
}

void T_frmScan::cbxStretchClick()
{
    Image1->SetStretch(ui->cbxStretch->isChecked());
}

void T_frmScan::cbxAutoClick()
{
    Image1->SetAutoSize(ui->cbxAuto->isChecked());
    // Switching AutoSize changes whether the box fills the panel, so the box is placed again.
    fitImage();
}

void T_frmScan::cbxCenterClick()
{
    Image1->SetCenter(ui->cbxCenter->isChecked());
}

void T_frmScan::FormClose()
{
    // Releases the picture when the window is hidden; the next showing loads it again.
    Image1->Clear();
}
