/*
 * Finds the fields of a key line by position. Fields 0..5 hold the keyword and geometry, field 6
 * may hold flags, and a "pic=" field 7 moves the captions one place later. geometry() alone
 * decides where the captions start. minimumFields and scanCodeField work out their positions from
 * it, so the loader and TKeyDataExt always agree on them.
 */
#include "typing_data/keydata_line.h"

namespace typing_data::keydata_line {

namespace {
constexpr int kGeometryFields = 6;   // keyword, finger, X, Y, width, height
constexpr int kFlagsField = 6;
constexpr int kPictureField = 7;
} // namespace

bool isKeyKeyword(const QString& keyword)
{
    static const QStringList keywords = {
        QStringLiteral("key"),          QStringLiteral("bowlkey"),      QStringLiteral("commadotkey"),
        QStringLiteral("vkey"),         QStringLiteral("xkey"),         QStringLiteral("tabkey"),
        QStringLiteral("enterkey"),     QStringLiteral("spacekey"),     QStringLiteral("backspacekey"),
        QStringLiteral("capslockkey"),  QStringLiteral("controlkey"),   QStringLiteral("shiftcontrolkey"),
    };
    // An exact match, so the caller must lower the keyword first.
    return keywords.contains(keyword);
}

int minimumFields(const QString& keyword, const QStringList& fields)
{
    if (keyword == QLatin1String("controlkey") || keyword == QLatin1String("shiftcontrolkey"))
        return geometry(fields).firstCaption + 1;
    return kGeometryFields;
}

Geometry geometry(const QStringList& fields)
{
    Geometry g;
    if (fields.size() > kFlagsField)
        g.flags = fields[kFlagsField];
    // "PIC=" matches too. "pic=a.bmp,b.bmp" gives a.bmp and b.bmp; without a comma the marked
    // picture is empty.
    if (fields.size() > kPictureField && fields[kPictureField].startsWith(QLatin1String("pic="), Qt::CaseInsensitive)) {
        g.hasPictures = true;
        const QString files = fields[kPictureField].mid(4);
        const qsizetype comma = files.indexOf(u',');
        g.keyPicture = comma < 0 ? files : files.left(comma);
        g.markedPicture = comma < 0 ? QString() : files.mid(comma + 1);
        g.firstCaption = kPictureField + 1;
    }
    return g;
}

// Two past the first caption, so the scan code takes the place of caption 2.
int scanCodeField(const QStringList& fields) { return geometry(fields).firstCaption + 2; }

void applyFlags(const QString& flags, TKeyInfoExt& key)
{
    for (QChar c : flags) {
        // Letters other than n, d, a, h, s and z are ignored.
        switch (c.toLower().unicode()) {
        case 'n': key.Nipple = true; break;
        case 'd': key.Dark = true; break;
        case 'a': key.AlwaysActive = true; break;
        case 'h': key.Hidden = true; break;
        case 's': key.smallFont = true; break;
        case 'z': key.HighlightError = true; break;
        default: break;
        }
    }
}

} // namespace typing_data::keydata_line
