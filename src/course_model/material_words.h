#pragma once
// How the material checks cut drill text into words. Not the toolbox's word
// tokenizer: the material of key drills runs keys together with "/", "*",
// "-" and similar marks that must not be counted as keys of a word.
#include <QString>
#include <QStringList>

namespace course_model {

// The next word of `text` from `position` on; `position` moves past it. An
// empty result means the text is used up. Leading separators are skipped; a
// carriage return ends a word and, met before any word character, is a word
// of its own (one character long, so never checked).
QString GetTheNextWord(const QString& text, qsizetype& position);

// Every word GetTheNextWord gives, in order.
QStringList materialWords(const QString& text);

// The word as it is checked: the loop marker (any case) and the attribution
// marker taken out, since neither is typed.
QString checkedWord(const QString& word);

} // namespace course_model
