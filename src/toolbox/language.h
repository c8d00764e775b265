#pragma once
// The language texts the toolbox needs, by number, and the way the toolbox
// and the pages above it read the texts they are given.
#include <QString>

namespace settings {
class TLocalize;
}

namespace toolbox {

enum LanguageTextNumber {
    kTextLanguageLetters = 12,   // the letters kept by LanguageLetters
    kTextCapitalisable = 13,     // the characters capitalisation may turn into capitals
    kTextMinutesWord = 372,      // appended to FormatHoursMinutes
    kTextMinSecUnit = 374,       // appended to FormatMinSecText
};

// Language texts read so that a text no language file defines is empty
// rather than the "string missing" placeholder: a caption then stays blank,
// and a placeholder never acts as a set of letters. Holds on to the texts,
// which must outlive it.
class DefinedTexts {
public:
    explicit DefinedTexts(const settings::TLocalize& texts) : texts_(&texts) {}

    // The text with that number; empty when no file defines it.
    QString T(int number) const;

private:
    const settings::TLocalize* texts_;
};

} // namespace toolbox
