#pragma once
// The fields of a key line in a ".kbd" file: which keywords make keys, how
// many fields each needs, and where the optional flag, picture, caption and
// scan-code fields sit.
#include "typing_data/keydata_keyinfo.h"

#include <QString>
#include <QStringList>

namespace typing_data::keydata_line {

// The optional fields after the geometry (fields 1..5).
struct Geometry {
    QString flags;           // field 6, empty when absent
    bool hasPictures = false;
    QString keyPicture;      // from a "pic=normal,marked" field 7
    QString markedPicture;
    int firstCaption = 7;    // 8 after a picture field
};

// Keywords that make a key (as opposed to setting lines); lower case.
bool isKeyKeyword(const QString& keyword);

// The fewest fields a key line of this keyword must have: the geometry, and
// for control keys also their control index.
int minimumFields(const QString& keyword, const QStringList& fields);

Geometry geometry(const QStringList& fields);

// Where a "vkey"/"xkey" line keeps its scan code (field 9, 10 after a picture
// field). The field is there only when the line is long enough.
int scanCodeField(const QStringList& fields);

// Sets the drawing flags named by the letters of `flags` (any order and case).
void applyFlags(const QString& flags, TKeyInfoExt& key);

} // namespace typing_data::keydata_line
