#pragma once
// The rules of WordTris, apart from any drawing: a word falls down a column
// of ten rows towards the pile at the bottom; typed (and confirmed with a
// space) before it lands, it scores and raises the level; landed, it stays
// in the pile and lowers the level. Six words in the pile end the game.
#include <QString>
#include <QStringList>
#include <array>

namespace drill_run {

namespace wordtris {

constexpr int kRows = 10;
constexpr int kPileLimit = 6;
constexpr int kLandedRow = 11;
constexpr double kMinLevel = 1, kMaxLevel = 15;

// The level after a word: `pile` words in the pile, `lastEndRow` the row the
// last word was finished at (11: it landed).
double AdjustLevel(double level, int pile, int lastEndRow);
// Milliseconds per row for a word of `length` characters at `level`.
quint32 WordInterval(double level, int length);
bool isDevanagari(const QString& word);
bool isDevanagariSign(QChar c);
// The 1-based position where the typed part of `word` ends when `position`
// is the next character to type, moved back so that the rest never starts
// with a sign that belongs to the letter before it.
int SplitPoint(const QString& word, int position);

} // namespace wordtris

class WordTrisGame {
public:
    // `confirmation`: the text that replaces a fully typed word until the
    // space confirms it.
    explicit WordTrisGame(QString confirmation) : confirmation_(std::move(confirmation)) {}

    // A new falling word at the top row; the level is adjusted. Returns the
    // new fall interval.
    quint32 NewWord(const QString& word);

    enum class Fall { Moved, Landed, GameOver };
    // One row down.
    Fall Frame();

    struct Typed {
        bool right = false;
        bool confirming = false;    // the word was typed; the confirmation shows
        bool finished = false;      // the confirming space: the word scored
        int pointsChange = 0;
        QString finishedWord;       // the word the learner typed (finished)
        int problem = 0;            // 2 when the word had wrong keys
    };
    // One key; `points` the score before it.
    Typed Key(QChar key, int points);

    // The text of each row, top first: the falling word in its row, the pile
    // from the bottom up.
    std::array<QString, wordtris::kRows> Rows() const;
    // The target being typed: the word, or the confirmation, with its space.
    QString Target() const;
    bool Confirming() const { return confirming_; }
    quint32 Interval() const;

    QString CurrentWord;
    QStringList BottomWordsList;
    int curWordPosition = 0;    // 1..10 from the top; 0 = none
    int charPosition = 1;       // next character of the target, 1-based
    int LastEndRow = 0;
    double CurLevel = 1;
    int TypingProblems = 0;

private:
    QString confirmation_;
    QString word_;              // the word before the confirmation replaced it
    bool confirming_ = false;
};

} // namespace drill_run
