#pragma once
// TContents: one course in memory, read from and written to its course file
// "<course id>.cnt": header values, course-wide keys, lessons and the current
// user's progress record. Reading one changes nothing outside it: what it
// has for the learner waits in learnerValues (see learner_values.h).
#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/drill_kinds.h"
#include "course_model/learner_values.h"
#include "fileio/text_encoding.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace fileio {
class ByteStream;
class TStreamFile;
}

namespace settings {
class TLocalize;
}

namespace typing_data {
class TKeyDataExt;
class TUser;
}

namespace course_model {

struct CourseLine;

class TContents {
public:
    TContents();
    ~TContents();
    TContents(const TContents&) = delete;
    TContents& operator=(const TContents&) = delete;

    // `revmode` becomes the progress record's RevisionMode; `time` the lesson
    // time in minutes (-1 keeps the stored one). Status := LoadFromFile.
    static std::unique_ptr<TContents> CreateFromFile(const QString& FileName, int revmode, int time, int& Status,
                                                     const LearnerView& learner);
    // The list of lessons only: no keyboard role, no key levels, no progress saving.
    static std::unique_ptr<TContents> CreateListOnly(const QString& FileName, int& Status, const LearnerView& learner);

    // 0 when read to its end, else the open status (-1 when missing).
    int LoadFromFile(const QString& FileName, const LearnerView& learner);
    // What the course was read with.
    const LearnerView& learner() const { return learner_; }
    // While reading, for its lessons: adds the level of a "new keys" value
    // to the course's key levels (with a user only) and returns their count,
    // which is 0 without a user.
    int addKeyLevel(const QString& value);
    // The number of key levels an exercise without its own level takes.
    int keyLevelCount() const;
    // The layout variants the course's drills are chosen by.
    KeyboardContext keyboardContext() const;

    // Writes the progress record into the user's settings, when this course
    // keeps the learner's progress (a full read that saves results). The
    // owner of the learner's current course calls it when it lets the course go.
    void keepProgress(typing_data::TUser& user);
    // 0 when written; a negative status when the file could not be created or
    // a write failed, and then the old file is left exactly as it was. A course
    // that the code page cannot hold is written as UTF-8 with "$encode=utf-8".
    int SaveToFile(const QString& FileName);

    static QString FileNameToID(const QString& AFileName);
    static QString IDToFileName(const QString& AID);

    // With Prefix, each title follows the word for "lesson" of `texts` and its number.
    QStringList GetChapterList(bool Prefix, bool nonumber, const settings::TLocalize* texts = nullptr) const;
    int GetCourseTotalTime() const;
    // The course folder: where the course file was read from.
    QString courseFolder() const { return folder_; }

    // Test seam: wraps the output stream of SaveToFile (to inject failures).
    using StreamWrapper = std::function<std::unique_ptr<fileio::ByteStream>(std::unique_ptr<fileio::ByteStream>)>;
    StreamWrapper saveStreamWrapper;

    bool nosemicolonReplacement = false;
    QString VCourseID;
    QString vKeyboardLayout = QStringLiteral("ALL");
    std::vector<std::unique_ptr<TChapter>> Chapters;
    QString KeyboardBase;
    QString vWizardName;
    TBookMark vBookMark;
    CourseLearnerValues learnerValues;
    bool EditorChanges = false;
    bool custom_course = false;
    QString crs_icon;
    bool alternateKeyboards = false;
    QString goalinfo;
    QString loadicr;
    int speedbar_maxdef = 0;
    int accuracybar_mindef = 0;
    bool staticDurationsystem = false;
    int staticDefaultduration = 0;
    bool dynamicCourse = false;
    QStringList DurationChoices;
    bool hasDurationChoices = false;
    QStringList accuracygoals;
    bool hasAccuracygoals = false;
    int EventDurationMargin = 0;
    int DynamicDurationMargin = 0;
    QString lang;
    bool ListOnly = false;
    int newkeysloops = 0;
    int wordloop = 0;
    int wordmaxloop = 0;
    int PractiseTime = 35;
    int DefaultDuration = -1;
    QString PureFileName;
    QString aiccname;
    QString Name;
    QString Description;

    static const QString kCopyright;

private:
    void applyKey(const CourseLine& line, fileio::TStreamFile& file, int& lessonCounter);
    void decideKeyboardRole(const QString& value);
    void finishDurations();
    // Writes the course in `encoding`; `lost` tells whether a character did not
    // fit it, and then the old file is kept. 0 or a negative status.
    int writeFile(const QString& FileName, fileio::TextEncoding encoding, bool& lost);
    bool writeLines(fileio::TStreamFile& file);

    QString folder_;
    LearnerView learner_;
    QChar semicolonReplacement_;   // the layout's, until the course turns it off
};

// The file name of the keyboard `layout` was read from; "qwerty.kbd" when
// there is none.
QString userKeyboardFile(const typing_data::TKeyDataExt* layout);

} // namespace course_model
