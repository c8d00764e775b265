#pragma once
// The language texts the toolbox needs, looked up by number in the program's
// current language texts.
#include <QString>

namespace toolbox {

enum LanguageTextNumber {
    kTextLanguageLetters = 12,   // the letters kept by LanguageLetters
    kTextCapitalisable = 13,     // the characters capitalisation may turn into capitals
    kTextMinutesWord = 372,      // appended to FormatHoursMinutes
    kTextMinSecUnit = 374,       // appended to FormatMinSecText
};

// The language text with that number; empty when none is loaded.
QString languageText(int number);

} // namespace toolbox
