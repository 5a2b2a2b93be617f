#pragma once
// The appearance of the front-end as the single row of dn_app keeps it for the whole database:
// the statements of the appearance window and the check of a background picture.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace db {
class Query;
}

// What "Uložit vzhled" stores.
struct AppearanceValues {
    QString SchemeName;    // app_sch, as the scheme buttons spell it
    bool ShowImage = false; // app_bkg
    bool TwoLineGrids = false; // app_row
    QString FontSpec;      // app_fnt (dn::FontToString)
};

// Updates the row of dn_app on q with bound values, so any scheme or font name is stored as it
// is. A database without app_fnt refuses the statement; the same update without the font is
// run then. A font the column cannot hold (a character outside WIN1250, a name too long) is
// refused with the reason, as is any other failure; the caller commits.
void SaveAppearance(db::Query &q, const AppearanceValues &values);

// The largest picture stored: the blob column itself has no practical limit, but every login
// reads the picture, so a photograph of many megabytes is refused.
inline constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;

// A background picture read from a file: its bytes as they are on disk (BMP, PNG or JPEG, the
// login reads all three) and the image, or the message that says why it cannot be used.
struct BackgroundPicture {
    QByteArray Bytes;
    QImage Image;
    QString Error;
};
BackgroundPicture ReadBackgroundPicture(const QString &path);

// Stores the picture's bytes in app_img on q; the caller commits.
void StorePicture(db::Query &q, const QByteArray &bytes);
