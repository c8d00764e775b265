#pragma once
// Reading a drill text block by block for the line and paragraph drills.
// Lines end with carriage return and line feed; a line is empty when only
// characters up to the space are on it. A credit line names the author of
// what follows: it is shown under the model, never typed.
#include <QString>

namespace drill_run {

// A credit line starts with the five characters "©|w" (quotes included);
// the editor writes "¤|w", and both are read. Gives "© " and the rest.
bool isCreditLine(const QString& line, QString* credit = nullptr);
bool isEmptyLine(const QString& line);

struct TextBlock {
    bool found = false;   // false: the text was used up before a block was found
    QString text;         // the line, or the paragraph's lines each ending with CR
    int start = 0;        // where the block starts in the text (0-based)
};

// From `pos` on (0-based, moved past what was read): the next line that is
// neither empty nor a credit line; credit lines met on the way go to `credit`.
TextBlock nextTextLine(const QString& text, int& pos, QString& credit);

// From `pos` on: up to six lines, ended early by an empty line after at
// least one line. Credit lines go to `credit` and are not part of the page.
constexpr int kMaxParagraphLines = 6;
TextBlock nextParagraph(const QString& text, int& pos, QString& credit);

} // namespace drill_run
