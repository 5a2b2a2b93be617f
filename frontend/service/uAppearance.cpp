#include "uAppearance.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int SqlColumnUnknown = -206; // "Column unknown"
// Arithmetic exception or string truncation: the font text is the one value of the statement
// whose length varies (the scheme names are the buttons' own).
constexpr int SqlTruncation = -303;
constexpr int SqlTruncationOld = -802;

} // namespace

void SaveAppearance(db::Query &q, const AppearanceValues &values)
{
    const QString head = QStringLiteral("update dn_app set app_sch = :sch, app_bkg = :bkg, app_row = :row");
    auto run = [&](bool withFont) {
        q.SetSQL(withFont ? head + QStringLiteral(", app_fnt = :fnt") : head);
        q.ParamByName(QStringLiteral("sch")).SetString(values.SchemeName);
        q.ParamByName(QStringLiteral("bkg")).SetInteger(values.ShowImage ? 1 : 0);
        q.ParamByName(QStringLiteral("row")).SetInteger(values.TwoLineGrids ? 1 : 0);
        if (withFont)
            q.ParamByName(QStringLiteral("fnt")).SetString(values.FontSpec);
        q.ExecSQL();
    };
    try {
        run(true);
    } catch (const db::DbError &error) {
        // Only a database without app_fnt stores the rest; a font the column cannot hold is
        // refused with the reason, never dropped as if it were stored.
        if (error.SqlCode() == SqlColumnUnknown) {
            run(false);
            return;
        }
        if (error.SqlCode() == SqlTruncation || error.SqlCode() == SqlTruncationOld)
            throw db::DbError(QStringLiteral("Název písma „%1“ je delší, než databáze uloží.").arg(values.FontSpec.section(u';', 0, 0)),
                              error.SqlCode(), error.GdsCode());
        throw;
    }
}

BackgroundPicture ReadBackgroundPicture(const QString &path)
{
    BackgroundPicture picture;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        picture.Error = QStringLiteral("Obrázek %1 nelze otevřít: %2").arg(shown, file.errorString());
        return picture;
    }
    if (file.size() > MaxPictureBytes) {
        picture.Error = QStringLiteral("Obrázek %1 je příliš velký (%2 kB); největší možný má %3 kB.")
                            .arg(shown)
                            .arg(file.size() / 1024)
                            .arg(MaxPictureBytes / 1024);
        return picture;
    }
    picture.Bytes = file.readAll();
    if (!picture.Image.loadFromData(picture.Bytes)) {
        picture.Bytes.clear();
        picture.Error = QStringLiteral("Soubor %1 není obrázek BMP, PNG ani JPEG.").arg(shown);
    }
    return picture;
}

void StorePicture(db::Query &q, const QByteArray &bytes)
{
    q.SetSQL(QStringLiteral("update dn_app set app_img = :par"));
    q.ParamByName(QStringLiteral("par")).SetBlob(bytes);
    q.ExecSQL();
}
