#pragma once
// TRevisionBuilder: reads a course's review database (words per key, built by
// the editor from the course's own drill texts) and makes review material
// from it: word lists, word lines for the review drills and key-practice
// sequences from the layout's finger and row data.
//
// Everything it needs comes in through ReviewContext, so drills, the editor
// and tests each say which course, layout, user and random source they mean.
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class RandomSource;
}
namespace typing_data {
class TKeyDataExt;
class TUser;
}

namespace typing_data {
struct CurrentUser;
}

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace course_model {

class TContents;

struct ReviewContext {
    QString courseFolder;
    QString wizardName;                          // the course's "wizardname"; empty when it has none
    QString userDefaultWizard;                   // the user's setting "DefaultWizard"
    QString policyDefaultWizard;                 // the policy's "DefaultWizard"
    typing_data::TKeyDataExt* layout = nullptr;  // typeable filter, fingers, rows, home row
    typing_data::TUser* user = nullptr;          // studied keys; none: no studied keys
    platform::RandomSource* random = nullptr;    // null: the program's random source
    QString capitalisable;                       // the letters a word may begin with as a capital (language text 13)
};

// The context of `course` for a learner (their user and layout), the
// installation's policy and the language texts.
ReviewContext reviewContextFor(const TContents& course, typing_data::CurrentUser& learner,
                               settings::TDynamicSettings* policy, const settings::TLocalize& texts);

// The two binary files of a database, or the JSON file that replaces them.
struct ReviewFiles {
    QString headerFile;   // full paths; empty when no usable database was found
    QString dataFile;
    QString jsonFile;     // set when a ".wzdj" is used instead of the pair
};

// Error code reported when a database file cannot be opened or a sequence is empty.
constexpr int kReviewDataError = -501;

class TRevisionBuilder {
public:
    explicit TRevisionBuilder(ReviewContext context);

    // Words for the keys up to `KeyLevel`, `LinesPerKey` per header record;
    // capitals among the keys capitalise the words they begin. The word count.
    int GetWords(const QString& ReviseKeys, int KeyLevel, int LinesPerKey);
    // One line per key: each word three times with a punctuation mark. The line count.
    int GetWordsV7(const QString& ReviseKeys, int KeyLevel, int WordsPerKey);
    // One line of four-character key groups; 1.
    int GetKeySequence(const QString& ReviseKeys, int KeyLevel, int Amount, bool addpercents);
    int GetKeySequenceV7(const QString& ReviseKeys, int KeyLevel, int Amount, bool addpercents);

    // Reads words of `type` for every key of vReviseKeys (or, with `initial`,
    // every word beginning with it) up to vKeyLevel into DataLines; their count.
    int LoadWords(int type, int perRecord, QChar initial = QChar());

    // The files LoadWords reads for this context: the course's own pair, else
    // the default database as a whole pair; names are base names in the course folder.
    ReviewFiles resolveFiles() const;

    QString vReviseKeys;
    int vKeyLevel = 0;
    QString usedExternalWizard;
    QString HeaderFile;
    QString DataFile;
    QStringList DataLines;

    // Records beyond this many in a header file are not read.
    static constexpr int kMaxHeaderRecords = 2999;
    static constexpr int kHeaderRecordSize = 10;
    static constexpr int kWordRecordSize = 25;
    // A JSON database larger than this is not read.
    static constexpr qint64 kMaxJsonBytes = 8 * 1024 * 1024;
    // One request looks at no more than this many words of a database per
    // key: a database whose records all name every word would otherwise
    // keep a drill from starting for minutes.
    static constexpr qint64 kMaxCandidatesPerKey = 10000;

    // The words the last LoadWords looked at (typeable or not), all keys together.
    qint64 candidatesRead() const { return candidatesRead_; }

private:
    int random(int range);
    void shuffle(QStringList& items);
    bool typeable(const QString& word) const;
    QString studiedKeys(int level) const;
    void readJson(const QString& path, int type, int perRecord, QChar initial);
    void readBinary(const QString& headerPath, const QString& dataPath, int type, int perRecord, QChar initial);
    void addUpTo(QStringList words, int perRecord);
    // The partners of the key sequences.
    QString homeRowPartner(QChar k) const;
    QString randomOf(const QString& keys);
    QString restrictToStudied(const QString& keys, const QString& studied) const;
    void reportEmpty(const QString& line, const QString& ReviseKeys);

    ReviewContext context_;
    QSet<QString> taken_;        // the words of DataLines, for the look-up of repeats
    qint64 candidatesRead_ = 0;
};

// "Typeable on this layout": every character is an available key, or an
// accented letter whose accent and base letter both are.
bool typeableOn(const QString& word, const QString& availableKeys);

// A list of unique characters in first-seen order.
QString withoutRepeats(const QString& text);

} // namespace course_model
