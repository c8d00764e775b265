#pragma once
// The key groups of a key drill, without the widgets: how the drill text is
// cut into groups, which key is expected where, which first key was pressed
// at each position, when a group is typed again, and how far the drill is.
//
// Positions are 1-based, as the drill keeps them (CharIndex, SeqIndex).
#include <QList>
#include <QString>

namespace drill_run {

// The lamps show at most this many wanted right repetitions; a larger value
// from a drill line would build a lamp row wider than any window.
constexpr int kMostRepeatLamps = 20;

// Parameter 5 of a key drill: the right repetitions wanted, 0..20.
int repeatRightParameter(const QString& param);
// Parameter 6 of a key drill: the most repetitions of one group. It also
// carries the word "NOSEMI"; anything that is not a whole number counts 0.
int maxRepeatParameter(const QString& param);
// Parameter 6 "NOSEMI" (any case): the layout's semicolon replacement is not used.
bool noSemicolonParameter(const QString& param);

struct KeyGroupRead {
    QString group;      // empty: the text has no more groups
    int nextIndex = 1;  // where the next group starts (1-based)
};

// Reads one group from charIndex: characters are taken (line feeds and
// carriage returns skipped) until four spaces were read, or a line break
// follows a non-empty group (the break is consumed), or the text ends. With
// rowFinishChar a carriage return, a space that ends the group becomes one.
// A group of blanks only is no group: there is nothing to type in it.
KeyGroupRead readKeyGroup(const QString& text, int charIndex, QChar rowFinishChar);

// Completed of a key drill in percent: charIndex / length x 100, rounded.
// An empty text is done.
int keyGroupCompleted(int charIndex, int textLength);

// True when the same group is typed again: fewer right repetitions than
// wanted, fewer repetitions than allowed, and there is a group.
bool repeatKeyGroup(int rightRepeats, int repeatRight, int repeats, int maxRepeat, bool groupExists);

// Enter and Space stand for each other where the model expects either,
// unless line breaks must be typed with Enter.
bool keyMatchesExpected(QChar key, QChar expected, bool forceEnter);

// One group being typed.
class KeyGroupRun {
public:
    enum class Press { Right, Wrong, FirstWrong, Ignored };

    KeyGroupRun() = default;
    explicit KeyGroupRun(const QString& group) { start(group); }

    // A new group, or the same one again (its pressed record cleared).
    void start(const QString& group);
    void restart() { start(group_); }

    const QString& group() const { return group_; }
    bool isEmpty() const { return group_.isEmpty(); }
    // 1-based; past the end once the group is typed.
    int seqIndex() const { return seqIndex_; }
    bool finished() const { return seqIndex_ > group_.size(); }
    // The key expected now; QChar() once the group is typed.
    QChar expected() const;
    // The first key pressed at a position; QChar() when none yet.
    QChar firstPressed(int position) const;
    bool pressedWrong(int position) const;
    bool anyWrong() const;
    // The error flag of the current position (cleared by every right key).
    bool errorsMade() const { return errorsMade_; }

    // Judges a key at the current position. Right keys advance; only the
    // first wrong key at a position is FirstWrong.
    Press press(QChar key, bool forceEnter);

private:
    QString group_;
    // One entry per key of the group: groups have no length limit (an
    // introduction makes its whole series one group).
    QList<QChar> pressed_;
    QList<bool> wrong_;     // the first key at the position was wrong
    int seqIndex_ = 1;
    bool errorsMade_ = false;
};

// The repetitions of the current group and their right ones.
struct KeyGroupRepeats {
    int repeats = 0;
    int rightRepeats = 0;
    // A group was typed to its end: it counts as a right repetition when the
    // error flag of its last position is clear or in the special repeat mode.
    void groupDone(bool errorsMade, bool specialRepeatMode)
    {
        ++repeats;
        if (!errorsMade || specialRepeatMode)
            ++rightRepeats;
    }
    void newGroup() { repeats = 0; rightRepeats = 0; }
};

// Where the keys of the groups sit in the draw area. The groups end after
// each space or carriage return; they are laid out two to a row, keys
// `keyStep` pixels apart, each followed by its OK or fail mark.
struct KeyPlace {
    int x = 0;
    int y = 0;
};
struct KeyGroupLayout {
    QList<KeyPlace> keys;       // one per character of the sequence
    QList<KeyPlace> marks;      // one per group, after its last key
    QList<int> groupEnds;       // 1-based position of each group's last key
};
KeyGroupLayout layoutKeyGroups(const QString& sequence, int keyStep, int rowHeight, int markWidth, int groupGap);

} // namespace drill_run
