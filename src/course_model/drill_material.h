#pragma once
// The text material of one drill as the material checks see it: which drills
// carry checkable text, where it comes from, and what is wrong with the file
// that should hold it. The verification reports it; the review-database
// build takes its candidate words from it.
#include <QHash>
#include <QString>
#include <QStringList>

namespace course_model {
class TEventLoader;
class TExercise;

struct DrillMaterial {
    // The drill has no material to check and gets no message (inactive,
    // pages, games without a word file, generated sources, unknown kinds).
    bool skipped = true;
    QString text;              // the material; empty when none could be read
    bool fromFile = false;     // the material names a file
    bool missing = false;      // that file is not in the course folder (or the name leaves it)
    bool caseMixup = false;    // it is there, but spelt with other capitals
    bool notLowerCase = false; // the written name has capitals (and is found as written)
};

enum class MaterialMode {
    Verify,   // everything the verification checks
    Words,    // only what gives review words: no key drills ("NEWKEYS", "KEY2")
};

// The drill files read in one pass over a course: its drills mostly share a
// few files, which are then looked up and read once. A file that could not
// be read is not kept, so it is tried (and reported) again.
class DrillFileCache {
public:
    const DrillMaterial* find(const QString& key) const;
    void keep(const QString& key, const DrillMaterial& material) { files_.insert(key, material); }

private:
    QHash<QString, DrillMaterial> files_;
};

// The material of `drill`, with drill files looked up in `courseFolder`
// (and in `files`, when given, before the disk).
// A file that exists but cannot be read is reported (-501) and gives no text.
DrillMaterial drillMaterial(const TEventLoader& drill, const QString& courseFolder,
                            MaterialMode mode = MaterialMode::Verify, DrillFileCache* files = nullptr);

// The candidate review words of an exercise: every word of the words-mode
// material of its drills, in drill order, as GetTheNextWord cuts it (one
// character words and lone carriage returns included; the caller filters).
QStringList wordsOfExercise(const TExercise& exercise, const QString& courseFolder);

} // namespace course_model
