/*
 * TWord builds the word being typed from its keystrokes in a QString, counts runs of backspaces
 * and turns each run into a backspace problem on the next key typed. Notify then encodes the word
 * in the system code page, rejects it or passes it with its Difficulty score to the TWordList the
 * object owns. Notify leaves the word and its indices in place, so the caller calls clear() before
 * the next word. Loading, saving, hiding and editing words go straight to that list.
 */
#include "typing_data/word.h"

#include "fileio/stream_file.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/rounding.h"

#include <algorithm>

namespace typing_data {

namespace {

// AddChar and ReplaceLastChar drop these characters, so they never enter a word.
bool isBlank(QChar ch)
{
    return ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char(' ');
}

// Words hold the apostrophe, codes 65..122 and codes from 191 on (in the
// system code page); digits and most punctuation make a text no word.
bool isWordByte(unsigned char b)
{
    // The range 65..122 also takes in the six ASCII signs between 'Z' and 'a'.
    return b == '\'' || (b >= 65 && b <= 122) || b >= 191;
}

} // namespace

// WL_WordsBuffer is set here and only ever replaced by ClearData, so list() and the forwarding
// methods can dereference it.
TWord::TWord() : WL_WordsBuffer(std::make_unique<TWordList>()) {}

void TWord::ClearData()
{
    // Drops every word and both ring counters; the current word and its problem indices stay as
    // they are.
    WL_WordsBuffer = std::make_unique<TWordList>();
}

void TWord::clear()
{
    Str_Word.clear();
    RhythmProblemIndex = 0;
    BackspaceProblemIndex = 0;
    AccuracyProblemIndex = 0;
    BackSpacing = 0;
}

void TWord::AddChar(QChar ch)
{
    // A blank neither enters the word nor ends a backspace run.
    if (isBlank(ch))
        return;
    Str_Word += ch;
    // A key typed right after a short run of backspaces is the correction of
    // an error on that key.
    if (BackSpacing >= 1 && BackSpacing <= 3)
        if (TDifficultKeys* keys = errorKeys_ ? errorKeys_() : nullptr)
            keys->AddErrorInfo(ch.unicode(), true);
    // A run counts once, whatever its length: "ab", two backspaces, then 'c' gives BackSpacing 2,
    // one error reported for 'c', BackspaceProblemIndex 1 and BackSpacing 0.
    if (BackSpacing > 0) {
        BackSpacing = 0;
        ++BackspaceProblemIndex;
    }
}

void TWord::DelChar()
{
    // On an empty word the backspace is still counted.
    if (!Str_Word.isEmpty())
        Str_Word.chop(1);
    ++BackSpacing;
    // Deleting back past the start resets the word: with "a", the first backspace empties it and
    // the third brings BackSpacing to 3, so clear() sets all indices and BackSpacing to 0.
    if (Str_Word.isEmpty() && BackSpacing > 2)
        clear();
}

void TWord::ReplaceLastChar(QChar ch)
{
    // These characters and blanks leave the last character as it is.
    if (isBlank(ch) || ch == QLatin1Char(',') || ch == QLatin1Char('-') || ch == QLatin1Char('.'))
        return;
    // With an empty word nothing is replaced or appended.
    if (!Str_Word.isEmpty())
        Str_Word[Str_Word.size() - 1] = ch;
}

int TWord::Difficulty() const
{
    // Each index is capped and backspaces weigh double: rhythm 1, backspace 3 (capped to 2),
    // accuracy 4 gives 1 + 4 + 4 = 9; the highest sum, 2 + 4 + 5 = 11, is cut to 10.
    const int rhythm = std::min(RhythmProblemIndex, 2);
    const int backspace = std::min(BackspaceProblemIndex, 2);
    const int accuracy = std::min(AccuracyProblemIndex, 5);
    return std::min(rhythm + 2 * backspace + accuracy, 10);
}

int TWord::Notify(int theSource)
{
    const QByteArray bytes = platform::codePage().encode(Str_Word);
    if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return isWordByte(static_cast<unsigned char>(c)); }))
        return -1;
    // The length is counted in code-page bytes, after the byte test.
    if (bytes.size() < 3)
        return -1;
    // The indices are capped in place, so Notify changes the members even though it keeps the
    // word.
    RhythmProblemIndex = std::min(RhythmProblemIndex, 2);
    BackspaceProblemIndex = std::min(BackspaceProblemIndex, 2);
    AccuracyProblemIndex = std::min(AccuracyProblemIndex, 5);
    // The word is in the code page already: it goes into the list as it is.
    return WL_WordsBuffer->AddOrUpdateStored(bytes.left(255), Difficulty(), theSource, gForcedAdd);
}

int TWord::GetProblemIndex(int src) const
{
    // Percentages only, highest first, of words used at least twice from sources sharing a bit
    // with src.
    const QStringList percentages = GetList(src, 2);
    double sum = 0;
    // The top ten count 1.35 each and ranks 11..15 count 0.65, always divided by 15: one word at
    // 60% gives 81 / 15 = 5.4, so 5; fifteen words at 100% give 1675 / 15 = 111.7, so 112.
    for (int rank = 1; rank <= 15 && rank <= percentages.size(); ++rank)
        sum += percentages[rank - 1].toInt() * (rank <= 10 ? 1.35 : 0.65);
    return int(roundHalfEven(sum / 15));
}

int TWord::loadDefWordList(const QString& wordFile, int dif)
{
    // These names return 0 without opening anything.
    if (wordFile.isEmpty() || wordFile == QLatin1String("0") || wordFile.startsWith(QLatin1String("-stud-"))
        || wordFile.startsWith(QLatin1String("-none-")))
        return 0;
    fileio::TStreamFile file;
    int status = file.Open(wordFile);
    // Any open status other than 1 is passed back unchanged.
    if (status != 1)
        return status;
    QString line;
    // NextLine yields 1 per line; a negative status ends the loop as an error and any other as the
    // end of the file, reported as 1.
    while ((status = file.NextLine(line)) == 1) {
        const QString word = line.trimmed();
        // AddOrUpdate gives a word that is already known a new sample instead of a second slot.
        if (!word.isEmpty())
            WL_WordsBuffer->AddOrUpdate(word, dif, WordSlot::kSourceDefaultList);
    }
    file.Close();
    return status < 0 ? status : 1;
}

int TWord::Save(fileio::TRecFile& file, int lim, const QByteArray& keySeed)
{
    return WL_WordsBuffer->Save(file, lim, keySeed);   // a limit of 0 or above 2000 means 2000
}

} // namespace typing_data
