/*
 * Reads a drill text into key groups that end at the fourth space or a line break, decides when a
 * group is repeated, and follows the presses within one group. KeyGroupRun records the first key
 * at each position and whether it was wrong. layoutKeyGroups places groups two per row. Text and
 * sequence positions are 1-based.
 */
#include "drill_run/key_groups.h"

#include <QtGlobal>
#include <cmath>

namespace drill_run {

namespace {

const QChar kSpace = QLatin1Char(' ');
const QChar kEnter = QLatin1Char('\r');
const QChar kLineFeed = QLatin1Char('\n');

// Group ends: a group is typed up to four spaces.
constexpr int kSpacesPerGroup = 4;

bool enterOrSpace(QChar c) { return c == kSpace || c == kEnter; }

bool blanksOnly(const QString& s)
{
    for (QChar c : s)
        if (c != kSpace && c != kEnter)
            return false;
    return true;
}

} // namespace

int repeatRightParameter(const QString& param)
{
    bool ok = false;
    const int value = param.trimmed().toInt(&ok);
    // Non-numeric text gives 0; numbers are clamped to 0..kMostRepeatLamps.
    return ok ? qBound(0, value, kMostRepeatLamps) : 0;
}

int maxRepeatParameter(const QString& param)
{
    bool ok = false;
    const int value = param.trimmed().toInt(&ok);
    // Only negatives are corrected, to 0; there is no upper bound.
    return ok ? qMax(0, value) : 0;
}

bool noSemicolonParameter(const QString& param)
{
    return param.trimmed().compare(QLatin1String("NOSEMI"), Qt::CaseInsensitive) == 0;
}

KeyGroupRead readKeyGroup(const QString& text, int charIndex, QChar rowFinishChar)
{
    KeyGroupRead read;
    // A charIndex below 1 starts at the first character.
    int i = qMax(1, charIndex);
    int spaces = 0;
    const int size = int(text.size());
    while (i <= size) {
        const QChar c = text.at(i - 1);
        if (c == kEnter || c == kLineFeed) {
            ++i;
            // Line breaks before any character are skipped, so a group never starts with one.
            if (read.group.isEmpty())
                continue;
            // The whole break goes, so the next group does not start on its LF.
            if (c == kEnter && i <= size && text.at(i - 1) == kLineFeed)
                ++i;
            // Example: "ab cd\r\nef" from index 1 gives "ab cd", and nextIndex is 8, at 'e'.
            break;
        }
        read.group += c;
        ++i;
        if (c == kSpace && ++spaces == kSpacesPerGroup)
            break;
    }
    read.nextIndex = i;
    if (rowFinishChar == kEnter && read.group.endsWith(kSpace))
        read.group[read.group.size() - 1] = kEnter;
    if (blanksOnly(read.group))
        read.group.clear();
    return read;
}

int keyGroupCompleted(int charIndex, int textLength)
{
    if (textLength <= 0)
        return 100;
    // Rounded half to even, like the drill's other percentages; the index
    // stands one past the text once the last group was read.
    const double percent = std::nearbyint(double(charIndex) / textLength * 100.0);
    // Example: index 8 of length 9 gives 88.9, rounded to 89. The clamp covers the index one past
    // the end.
    return qBound(0, int(percent), 100);
}

bool repeatKeyGroup(int rightRepeats, int repeatRight, int repeats, int maxRepeat, bool groupExists)
{
    // Repetition needs both fewer right repeats than required and fewer total repeats than the
    // maximum.
    return rightRepeats < repeatRight && repeats < maxRepeat && groupExists;
}

bool keyMatchesExpected(QChar key, QChar expected, bool forceEnter)
{
    if (key == expected)
        return true;
    // Space and Enter stand in for each other unless forceEnter is set.
    return !forceEnter && enterOrSpace(key) && enterOrSpace(expected);
}

// ---------------------------------------------------------------------------

void KeyGroupRun::start(const QString& group)
{
    group_ = group;
    // Null QChars mark positions not yet pressed.
    pressed_ = QList<QChar>(group.size());
    wrong_ = QList<bool>(group.size(), false);
    seqIndex_ = 1;
    errorsMade_ = false;
}

QChar KeyGroupRun::expected() const { return finished() ? QChar() : group_.at(seqIndex_ - 1); }

QChar KeyGroupRun::firstPressed(int position) const
{
    return position >= 1 && position <= pressed_.size() ? pressed_.at(position - 1) : QChar();
}

bool KeyGroupRun::pressedWrong(int position) const
{
    return position >= 1 && position <= wrong_.size() && wrong_.at(position - 1);
}

bool KeyGroupRun::anyWrong() const
{
    return wrong_.contains(true);
}

KeyGroupRun::Press KeyGroupRun::press(QChar key, bool forceEnter)
{
    if (finished())
        return Press::Ignored;
    const bool right = keyMatchesExpected(key, expected(), forceEnter);
    // Only the first press at a position is kept. If 's' is pressed where 'a' is expected, and 'a'
    // follows, the record stays 's', marked wrong.
    if (pressed_.at(seqIndex_ - 1).isNull()) {
        pressed_[seqIndex_ - 1] = key;
        wrong_[seqIndex_ - 1] = !right;
    }
    if (right) {
        errorsMade_ = false;
        ++seqIndex_;
        return Press::Right;
    }
    // Only the first wrong press after a right one (or after start) reports FirstWrong; further
    // misses report Wrong.
    const bool firstWrong = !errorsMade_;
    errorsMade_ = true;
    return firstWrong ? Press::FirstWrong : Press::Wrong;
}

// ---------------------------------------------------------------------------

KeyGroupLayout layoutKeyGroups(const QString& sequence, int keyStep, int rowHeight, int markWidth, int groupGap)
{
    KeyGroupLayout layout;
    int group = 0;
    int groupX = 0;
    int groupLength = 0;
    for (int i = 0; i < sequence.size(); ++i) {
        const int row = group / 2;
        layout.keys.append({groupX + groupLength * keyStep, row * rowHeight});
        ++groupLength;
        const bool last = i + 1 == sequence.size();
        // The last character closes a group even without a space or Enter.
        if (enterOrSpace(sequence.at(i)) || last) {
            layout.marks.append({groupX + groupLength * keyStep, row * rowHeight});
            layout.groupEnds.append(i + 1);
            // The second group of a row starts after the first and its mark.
            groupX = group % 2 == 0 ? groupX + groupLength * keyStep + markWidth + groupGap : 0;
            ++group;
            groupLength = 0;
        }
    }
    return layout;
}

} // namespace drill_run
