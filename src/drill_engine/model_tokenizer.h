#pragma once
// Splits the model text into the tokens that the model area lays out: words,
// and line breaks that stand before a word. Positions are 1-based indexes
// into the text, as the page pointers count them.
#include <QString>

namespace drill_engine {

struct ModelToken {
    QString text;            // the word; "\r" for a line break
    bool lineBreak = false;
    int start = 0;           // 1-based position of the token's first character
};

// Whether the tokenizer passes over the character between tokens: tab,
// space, line feed, U+00FF and U+0000.
bool isModelSeparator(QChar c);

// Takes the token at or after position (1-based) and moves position past
// what it consumed. A carriage return met before any word character is a
// token of its own; within a word it ends the word and stays for the next
// call. False when only separators are left (position then stands past
// the text).
bool NextToken(const QString& text, int& position, ModelToken& token);

} // namespace drill_engine
