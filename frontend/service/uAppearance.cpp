#include "uAppearance.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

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
    } catch (const db::DbError &) {
        run(false);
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
