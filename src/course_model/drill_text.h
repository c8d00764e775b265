#pragma once
// The text material of a drill, obtained from its text source (position 3,
// unless the drill set its own): "NIL", "FILE:" + name, "PHYSGEN:" patterns,
// "HOMEROW:" keys, "TOUCHING:" keys, or the source itself percent-decoded.
// "KEYBUILDER:" and "WORDBUILDER:" read the course's review database.
#include <QString>
#include <QStringList>

namespace typing_data {
class TKeyDataExt;
}

namespace course_model {

struct ReviewContext;

struct DrillTextContext {
    QString courseFolder;                        // where "FILE:" names are looked up
    typing_data::TKeyDataExt* layout = nullptr;  // patterns, home row, replacements
    bool noSemicolonReplacement = false;         // the course says "nosemicolonreplacement=1"
    bool autoloop = false;                       // the drill repeats its material
    const ReviewContext* review = nullptr;       // the review database; none: builder sources give no text
    int keyLevel = 0;                            // the learner's key level, for the review database
};

struct DrillText {
    bool present = false;   // false: the drill has no text
    QString text;
};

// Error code of a missing text or material.
constexpr int kDrillTextError = -501;

// `params` is the drill's own parameter list (eventParamList); "HOMEROW:"
// with "SWAP" in position 6 rewrites its positions 3 and 4.
DrillText SetEventText(const QString& source, QStringList& params, const DrillTextContext& context);

// The first line of an attribution in a drill text file; the editor shows it
// as "(C) " and the material checks skip it.
inline const QString kAttributionMarker = QStringLiteral("\"\u00A4|w\"");

// The touching drill over `keys` (already expanded): fewer than eight keys
// are the text themselves; otherwise keys 1-4 twice, keys 5-8 twice, then
// all keys twice, run together, so the hands first meet each half alone.
QString touchingPattern(const QString& keys);

// Material that loops: with a "$loop$" marker the part before it and the part
// after it five times, else the whole material six times, joined by CR LF.
QString loopMaterial(const QString& material);

} // namespace course_model
