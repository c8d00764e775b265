/*
 * Splits drill text into lines with readLine and skips credit lines and blank lines; nextTextLine
 * returns the first real line, and nextParagraph gathers up to six lines. Both move the caller's
 * pos forward and put any credit they meet into credit.
 */
#include "drill_run/text_blocks.h"

namespace drill_run {

namespace {

// The marker's five characters after the opening quote's position: quote,
// sign, bar, w, quote.
bool hasCreditMarker(const QString& line)
{
    // The size check comes first, so indexes 0 to 4 are in range; the sign at index 1 is tested on
    // its own.
    if (line.size() < 5 || line.at(0) != u'"' || line.at(2) != u'|' || line.at(3) != u'w' || line.at(4) != u'"')
        return false;
    const QChar sign = line.at(1);
    return sign == QChar(0x00A9) || sign == QChar(0x00A4);   // © (drills) or ¤ (the editor)
}

// The line from pos to its end (without CR LF); pos moves past the break.
QString readLine(const QString& text, int& pos)
{
    // Without a line feed, the rest of the text is the last line and pos jumps to the end, which
    // ends the callers' loops.
    const qsizetype end = text.indexOf(u'\n', pos);
    QString line = text.mid(pos, end < 0 ? -1 : end - pos);
    pos = end < 0 ? int(text.size()) : int(end) + 1;
    // Only a CR at the very end of the line is dropped; a CR inside the line stays.
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

} // namespace

bool isCreditLine(const QString& line, QString* credit)
{
    if (!hasCreditMarker(line))
        return false;
    // The five-character marker is replaced, so a marker followed by a name becomes that name
    // after "© ".
    if (credit)
        *credit = QStringLiteral("\u00A9 ") + line.mid(5);
    return true;
}

bool isEmptyLine(const QString& line)
{
    for (QChar c : line)
        if (c.unicode() > 32)
            return false;
    return true;
}

TextBlock nextTextLine(const QString& text, int& pos, QString& credit)
{
    TextBlock block;
    while (pos < text.size()) {
        const int start = pos;
        const QString line = readLine(text, pos);
        // A later credit line overwrites an earlier one, so credit holds the last one met.
        if (isCreditLine(line, &credit) || isEmptyLine(line))
            continue;
        block.found = true;
        block.text = line;
        block.start = start;
        return block;
    }
    return block;
}

TextBlock nextParagraph(const QString& text, int& pos, QString& credit)
{
    TextBlock block;
    int lines = 0;
    while (pos < text.size() && lines < kMaxParagraphLines) {
        const int start = pos;
        const QString line = readLine(text, pos);
        if (isCreditLine(line, &credit))
            continue;
        if (isEmptyLine(line)) {
            // A blank line before any text is skipped, so leading blank lines never give an empty
            // paragraph.
            if (lines > 0)
                break;
            continue;
        }
        if (lines == 0)
            block.start = start;
        // Each kept line ends with CR: two lines a and b give "a\rb\r".
        block.text += line + u'\r';
        ++lines;
    }
    block.found = lines > 0;
    return block;
}

} // namespace drill_run
