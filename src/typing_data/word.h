#pragma once
// TWord: follows the word being typed keystroke by keystroke, notes the
// problems met in it (slow keystrokes, runs of backspaces, errors) and at the
// word's end hands it with a difficulty score to its TWordList.
#include "typing_data/word_list.h"

#include <QString>
#include <functional>
#include <memory>

namespace fileio {
class TRecFile;
}

namespace typing_data {

class TDifficultKeys;

class TWord {
public:
    using AutoFillCallBack = std::function<void()>;

    TWord();

    // The difficult keys a key typed right after a correction counts as an
    // error in (the active set); none: such errors are not counted.
    void setErrorKeys(std::function<TDifficultKeys*()> keys) { errorKeys_ = std::move(keys); }

    void ClearData();     // a new, empty word list
    void clear();         // empty word, problem indices and backspaces 0

    void AddChar(QChar ch);
    void DelChar();
    void ReplaceLastChar(QChar ch);
    const QString& GetCurrentWord() const { return Str_Word; }
    void SetCurrentWord(const QString& word) { Str_Word = word; }

    // Ends the current word: its slot in the list, or -1 when the word is
    // refused (fewer than 3 characters, or a character that words may not
    // hold). The current word itself is left for the caller to clear.
    int Notify(int theSource);
    // Difficulty score of the current word from its problem indices (0..10).
    int Difficulty() const;

    int Hide(const QString& word) { return WL_WordsBuffer->Hide(word); }
    int Edit(const QString& word, const QString& newWord, int source)
    {
        return WL_WordsBuffer->Edit(word, newWord, source);
    }
    QStringList GetList(int src, int mode = 0) const { return WL_WordsBuffer->GetSpecificWordList(src, 2, mode); }
    int GetProblemIndex(int src) const;

    // One word per line (trimmed, empty lines skipped), each added with
    // difficulty `dif` and source 1. Returns the file status; nothing is read
    // for an empty name, "0", or names starting "-stud-" or "-none-".
    int loadDefWordList(const QString& wordFile, int dif);

    int Save(fileio::TRecFile& file, int lim, const QByteArray& keySeed);
    int LoadV10(fileio::TRecFile& file) { return WL_WordsBuffer->LoadV10(file); }
    int LoadV11(fileio::TRecFile& file, const QByteArray& keySeed)
    {
        return WL_WordsBuffer->LoadV11(file, keySeed);
    }

    void SetupAutoFill(AutoFillCallBack callBack)
    {
        AutoFillCallBackProc = std::move(callBack);
        AutoFill = bool(AutoFillCallBackProc);
    }

    TWordList& list() { return *WL_WordsBuffer; }
    const TWordList& list() const { return *WL_WordsBuffer; }

    int RhythmProblemIndex = 0;
    int BackspaceProblemIndex = 0;
    int AccuracyProblemIndex = 0;
    int BackSpacing = 0;
    bool gForcedAdd = false;
    AutoFillCallBack AutoFillCallBackProc;
    bool AutoFill = false;

private:
    std::unique_ptr<TWordList> WL_WordsBuffer;
    QString Str_Word;
    std::function<TDifficultKeys*()> errorKeys_;
};

} // namespace typing_data
