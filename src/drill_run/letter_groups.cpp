/*
 * Cuts the texts of the older keyboard drills into four-letter groups, words and non-blank lines,
 * and turns the part of the text still to come into percent done. Each reader takes a position and
 * returns where the next read starts, so the caller keeps that position between calls.
 */
#include "drill_run/letter_groups.h"

#include "toolbox/text.h"

#include <QtGlobal>
#include <cmath>

namespace drill_run {

namespace {

constexpr int kLettersPerGroup = 4;

} // namespace

int repeatLimitParameter(const QString& param)
{
    bool ok = false;
    const int value = param.trimmed().toInt(&ok);
    return ok ? qBound(0, value, kMostRepeats) : 0;
}

KeyGroupRead readLetterGroup(const QString& text, int charIndex, QChar rowFinishChar)
{
    KeyGroupRead read;
    // A charIndex below 1 starts at the first character.
    int i = qMax(1, charIndex);
    const int size = int(text.size());
    // Blanks do not count toward the four letters. Example: "ab cd" gives "abcd" with nextIndex 6.
    while (i <= size && read.group.size() < kLettersPerGroup) {
        const QChar c = text.at(i - 1);
        ++i;
        if (c == u'\n' || c == u'\r' || c == u' ')
            continue;
        read.group += c;
    }
    read.nextIndex = i;
    // A group made only of other whitespace, such as tabs, also counts as none.
    if (read.group.trimmed().isEmpty())
        read.group.clear();
    else
        read.group += rowFinishChar;
    return read;
}

QString nextDrillWord(const QString& text, int& pos)
{
    for (;;) {
        const QString word = toolbox::NextWordToken(text, pos);
        // A token that is just a carriage return is passed over, and the loop asks for the next
        // one.
        if (word != QLatin1String("\r"))
            return word;
    }
}

int completedFromRest(int charsLeft, int textLength)
{
    if (textLength <= 0)
        return 0;
    const int left = qBound(0, charsLeft, textLength);
    // A rest larger than the text is clamped to it, giving 0. Example: 30 of 200 characters left
    // is 15 percent, so 85 is done.
    return 100 - int(std::nearbyint(double(left) / textLength * 100.0));
}

BlockLine readBlockLine(const QString& text, int pos)
{
    BlockLine read;
    int at = pos;
    for (;;) {
        // start is taken before NextLine moves at, so it is where the returned line begins.
        const int start = at;
        const std::optional<QString> line = toolbox::NextLine(text, at);
        if (!line)
            return read;
        if (!line->trimmed().isEmpty()) {
            read.found = true;
            read.line = *line;
            read.start = start;
            read.next = at;
            return read;
        }
    }
}

QString olderKeyboardSubType(const QString& kind)
{
    const QString upper = kind.toUpper();
    if (upper == QLatin1String("NEWKEYS"))
        return QStringLiteral("NK");
    if (upper == QLatin1String("WORD"))
        return {};
    return QStringLiteral("KB");
}

} // namespace drill_run
