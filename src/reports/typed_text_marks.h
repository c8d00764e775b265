#pragma once
// How the detailed results mark one typed word against its model word, as
// runs of text with a style, before anything is drawn:
//  - the right word: the model word, regular;
//  - letters that differ: the typed word bold underlined, then "[model]" in
//    bold ("_ [model]" when the word was skipped); an extra word (no model)
//    bold struck out;
//  - the same letters (only other characters differ) or only the case:
//    character by character, bold where it matches the model and bold
//    underlined where not, then each model character beyond the typed word
//    as "[c]" in bold (not for case-only differences).
// A "«" in a typed word stands for the Enter key and is drawn as "[↵]".
#include "typing_data/typed_text.h"

#include <QList>
#include <QString>

namespace reports {

enum class RunStyle { Regular, Bold, BoldUnderline, BoldStrikeOut };

struct MarkedRun {
    QString text;
    RunStyle style = RunStyle::Regular;
    bool returnArrow = false;   // drawn a few pixels higher
    bool operator==(const MarkedRun&) const = default;
};

enum class WordMark { Right, DifferentLetters, SameLetters, CaseOnly };

inline const QString kReturnArrow = QStringLiteral("[\u21B5]");
inline constexpr QChar kEnterMark = QChar(0x00AB);   // "«"

// `letters` is the language's letter set (LanguageLetters).
WordMark markOf(const typing_data::TypedWordPair& pair, const QString& letters);
QList<MarkedRun> markedRuns(const typing_data::TypedWordPair& pair, const QString& letters);

} // namespace reports
