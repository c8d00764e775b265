#pragma once
// Text helpers used to build drill material and to show names: trimming,
// tokens, character filters and capitalisation.
//
// Functions documented as "8-bit" work on text that the system ANSI code page
// can hold; case changes that would leave that page are not made.
// Functions that depend on a language text take that text explicitly, or
// the language texts to look it up in.
#include <QString>
#include <optional>

namespace settings {
class TLocalize;
}

namespace toolbox {

// --- trimming and small edits ---------------------------------------------

// Spaces and tabs removed at both ends.
QString TrimBlanks(const QString& text);
QString RemoveSemicolons(const QString& text);
// Every double quote removed.
QString RemoveQuotes(const QString& text);
// A space after every fourth character, also after a last full group.
QString GroupByFour(const QString& text);
// The text itself when it has at most n characters, else its first n plus "...".
QString ShortenText(const QString& text, int n);
// The first n characters (none for n <= 0).
QString LeftChars(const QString& text, int n);
// The last n characters (the whole text when n exceeds its length), at most 255.
QString RightChars(const QString& text, int n);

// The next word from `pos`: blanks (tab, space, line feed, U+00FF, NUL) are
// skipped, then characters are collected up to the next blank or CR. A CR met
// before any other character is itself the word and is consumed; otherwise the
// character that ended the word is not consumed. `pos` is left at the
// character that ended the word (or at the end of the text).
QString NextWordToken(const QString& text, int& pos);

// The characters from `pos` up to the next CR LF (not included); `pos` moves
// past the pair, or to the end when there is none. Nothing when `pos` is
// already at the end.
std::optional<QString> NextLine(const QString& text, int& pos);

// --- character filters (all keep the order of the input) ------------------

// The characters of `text` that occur in `set`, repeats kept.
QString KeepChars(const QString& text, const QString& set);
QString DropChar(const QString& text, QChar c);
// The characters of `text` that do not occur in `set`.
QString MissingChars(const QString& text, const QString& set);
// Each character once, at its first occurrence.
QString UniqueChars(const QString& text);
// The characters of `text` that occur in the language's letter set (text 12).
QString LanguageLetters(const QString& text, const settings::TLocalize& texts);
QString LanguageLetters(const QString& text, const QString& letters);
// The characters of `text` missing from `available`, except accented letters
// that a dead key can produce (both the accent and the base letter are available).
QString UntypeableChars(const QString& text, const QString& available);
// Letters (and combining marks that follow a kept letter), apostrophes, and on
// request digits and the punctuation ",", "-", ".".
QString FilterLetters(const QString& text, bool keepDigits, bool keepPunctuation);
QString LettersAndPunctuation(const QString& text);
QString LettersOnly(const QString& text);
// Drops every upper-case letter with the combining marks directly after it.
QString RemoveCapitals(const QString& text);
// Keeps only the upper-case letters with the combining marks directly after them.
QString KeepCapitals(const QString& text);

// --- single characters ------------------------------------------------------

// The upper-case form of an 8-bit character (unchanged when the page lacks it).
QChar UpperChar8(QChar c);
// The lower-case form of an 8-bit character (unchanged when the page lacks it).
QChar LowerChar8(QChar c);
// "A".."Z" lowered; every other character stays.
QChar LowerChar(QChar c);
// "A".."Z", and above code 127 the upper-case letters of Unicode.
bool IsUpperChar(QChar c);
// Whether the text changes on a round trip through the system ANSI code page.
bool NeedsUnicode(const QString& text);

// --- capitalisation -----------------------------------------------------------
// `capitalisable` is language text 13: the characters that may become capitals;
// the forms taking `texts` read it from them.

// Lowers "A".."Z"; then the first character, and the one after the first
// space, become capitals when they are "a".."z" and capitalisable.
QString CapitalizeName(const QString& text, const settings::TLocalize& texts);
QString CapitalizeName(const QString& text, const QString& capitalisable);
// 8-bit: lower-cases everything, then capitalises the first character and the
// characters after the first "-" and the first space (not the last character).
QString CapitalizeWord8(const QString& text, const settings::TLocalize& texts);
QString CapitalizeWord8(const QString& text, const QString& capitalisable);
// 8-bit: lower-cases everything, capitalises the first character, and every
// character after a space whose capital occurs in `capitals` (not the last one).
QString CapitalizeSentence(const QString& text, const QString& capitals, const settings::TLocalize& texts);
QString CapitalizeSentence(const QString& text, const QString& capitals, const QString& capitalisable);
// 8-bit: "JOHN SMITH" and "john  smith" give "John Smith"; "McDonald" stays.
QString FormatPersonName(const QString& text, const settings::TLocalize& texts);
QString FormatPersonName(const QString& text, const QString& capitalisable);

} // namespace toolbox
