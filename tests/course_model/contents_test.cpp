// Course files: reading the keys, writing them back in the stored format,
// round trips of the fixture courses and safe saving.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "fileio/byte_stream.h"
#include "course_test_env.h"
#include "support/golden.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

// Every course returned has vBookMark.SaveResults set to false. Status comes from
// readAsCurrentCourse, and the pointer is used even when status is -1: MissingFileAndHeaderOnly
// expects a non-null, empty course for a missing file.
std::unique_ptr<TContents> loadFile(coursetest::CourseTestEnv& env, const QString& file, int& status)
{
    auto c = testsupport::readAsCurrentCourse(env.ws, file, status);
    c->vBookMark.SaveResults = false;
    return c;
}

// Saving is expected to return 0, but the file's bytes are read and returned whatever the result,
// so a failed save shows up as one failed expectation plus whatever bytes the file already held.
QByteArray saved(TContents& c, const coursetest::CourseTestEnv& env, const QString& name)
{
    const QString out = env.dir.file(name);
    EXPECT_EQ(c.SaveToFile(out), 0);
    return testsupport::readFile(out);
}

// Splitting only on '\n' leaves the '\r' of each CRLF at the end of every line, so line
// comparisons and the masked stamp line below include it.
QList<QByteArray> linesOf(const QByteArray& bytes) { return bytes.split('\n'); }

// The line that records when the file was written.
bool isStampLine(const QByteArray& line) { return line.startsWith("'Created by Coursewright v2.0 @ "); }

} // namespace

// Each fixture gets its own environment. It is loaded, saved, reloaded and saved again: out1 ==
// out2 checks that saving is stable, and out1 against the input checks that saving reproduces the
// file.
TEST(Contents, FixtureCoursesRoundTrip)
{
    for (const char* fixture : {"dynamic.cnt", "static.cnt"}) {
        coursetest::CourseTestEnv env;
        const QByteArray input = testsupport::readFile(testsupport::testDataPath(QStringLiteral("course_model/fixtures/")
                                                                                 + QLatin1String(fixture)));
        ASSERT_FALSE(input.isEmpty()) << fixture;
        const QString in = env.dir.write(QLatin1String(fixture), input);
        // -9 is a value the loader is not expected to give, so a load that leaves status untouched
        // fails the assertion instead of passing by chance.
        int status = -9;
        auto first = loadFile(env, in, status);
        ASSERT_EQ(status, 0) << fixture;
        const QByteArray out1 = saved(*first, env, QStringLiteral("out1.cnt"));
        int status2 = -9;
        auto second = loadFile(env, env.dir.file(QStringLiteral("out1.cnt")), status2);
        ASSERT_EQ(status2, 0);
        const QByteArray out2 = saved(*second, env, QStringLiteral("out2.cnt"));
        EXPECT_EQ(out1, out2) << fixture;
        EXPECT_TRUE(out1.contains("\r\n"));
        // The first output is the input apart from the creation stamp.
        const QList<QByteArray> a = linesOf(input), b = linesOf(out1);
        // Both sides must have the same line count before the index loop, which reads b[i] for
        // every i of a.
        ASSERT_EQ(a.size(), b.size()) << fixture;
        for (int i = 0; i < a.size(); ++i) {
            if (!isStampLine(a[i])) {
                EXPECT_EQ(a[i], b[i]) << fixture << " line " << i + 1;
            }
        }
        EXPECT_EQ(second->Chapters.size(), first->Chapters.size());
    }
}

TEST(Contents, SavedCourseMatchesGolden)
{
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("static.cnt"),
                                     testsupport::readFile(testsupport::testDataPath(QStringLiteral("course_model/fixtures/static.cnt"))));
    int status = -9;
    auto c = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    // A CRLF in the name and an LF in the notes are set before saving, so the golden file fixes
    // how line breaks inside values are written.
    c->Name = QStringLiteral("Two\r\nlines");
    c->Chapters[0]->Exercises[0]->Notes = QStringLiteral("first\nsecond");
    // The creation stamp follows the system's date format: masked.
    QList<QByteArray> lines = linesOf(saved(*c, env, QStringLiteral("g.cnt")));
    for (QByteArray& line : lines)
        if (isStampLine(line))
            line = "'Created by Coursewright v2.0 @ <stamp>\r";
    EXPECT_GOLDEN(lines.join('\n'), QStringLiteral("golden/course_model/static_saved.cnt"));
}

TEST(Contents, LineBreaksInValuesAreWrittenAsSpaces)
{
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("breaks.cnt"),
                                     "$description=x\r\nbegin chapter\r\n chapter name=1;t\r\n begin exercise\r\n"
                                     "   type=a\r\n    EVENT=MESSAGE;1;NIL;title;pic.bmp;left\r\n end exercise\r\nend chapter\r\n");
    int status = -9;
    auto c = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    c->Description = QStringLiteral("long\r\ndescription");
    c->Chapters[0]->Title = QStringLiteral("two\nlines");
    c->Chapters[0]->Exercises[0]->Notes = QStringLiteral("note\r\nmore");
    c->Chapters[0]->Exercises[0]->EventLoaders[0]->setField(4, QStringLiteral("a\nb"));
    // The save goes to the same name the course was read from, so reloading `in` reads the saved
    // bytes.
    saved(*c, env, QStringLiteral("breaks.cnt"));
    auto back = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(back->Description, "long description");
    ASSERT_EQ(back->Chapters.size(), 1u);
    EXPECT_EQ(back->Chapters[0]->Title, "two lines");
    ASSERT_EQ(back->Chapters[0]->Exercises.size(), 1u);
    EXPECT_EQ(back->Chapters[0]->Exercises[0]->Notes, "note more");
    ASSERT_EQ(back->Chapters[0]->Exercises[0]->EventLoaders.size(), 1u);
    EXPECT_EQ(back->Chapters[0]->Exercises[0]->EventLoaders[0]->field(4), "a b");
    // Field 6 still reading "left" shows that the break in field 4 became a space without
    // splitting the drill into more fields.
    EXPECT_EQ(back->Chapters[0]->Exercises[0]->EventLoaders[0]->field(6), "left");
}

TEST(Contents, MessageWithEmptyPictureSurvivesSaveAndReload)
{
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("msg.cnt"),
                                     "begin chapter\r\n begin exercise\r\n   type=a\r\n"
                                     "    EVENT=MESSAGE;1;NIL;Heading here;pic.bmp;left\r\n end exercise\r\nend chapter\r\n");
    int status = -9;
    auto c = loadFile(env, in, status);
    // A null picture field is saved, and after reload field 5 reads "none" while fields 4 and 6
    // keep their values.
    c->Chapters[0]->Exercises[0]->EventLoaders[0]->setField(5, QString());
    saved(*c, env, QStringLiteral("msg.cnt"));
    auto back = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    const TEventLoader& d = *back->Chapters[0]->Exercises[0]->EventLoaders[0];
    EXPECT_EQ(d.field(6), "left");
    EXPECT_EQ(d.field(5), "none");
    EXPECT_EQ(d.field(4), "Heading here");
}

namespace {

// Writes the first `budget` bytes, then refuses every write.
class FailingStream : public fileio::ByteStream {
public:
    FailingStream(std::unique_ptr<fileio::ByteStream> inner, qint64 budget) : inner_(std::move(inner)), budget_(budget) {}
    qint64 read(char* data, qint64 maxSize) override { return inner_->read(data, maxSize); }
    // Budget counts the bytes still allowed. With a budget of 100, a 60-byte write passes and
    // leaves 40, then a 50-byte write returns -1 without reaching the inner stream. A write of
    // exactly the remaining budget still passes, because only size > budget_ is refused.
    qint64 write(const char* data, qint64 size) override
    {
        if (size > budget_)
            return -1;
        budget_ -= size;
        return inner_->write(data, size);
    }
    bool seek(qint64 pos) override { return inner_->seek(pos); }
    qint64 pos() const override { return inner_->pos(); }
    qint64 size() const override { return inner_->size(); }

private:
    std::unique_ptr<fileio::ByteStream> inner_;
    qint64 budget_;
};

} // namespace

TEST(Contents, FailedSaveLeavesTheOldFileByteIdentical)
{
    // Budgets 0, 100 and 700 make the save fail at its first non-empty write, early, and further
    // in. Each run uses a fresh environment and the untouched fixture.
    for (qint64 budget : {0, 100, 700}) {
        coursetest::CourseTestEnv env;
        const QByteArray original =
            testsupport::readFile(testsupport::testDataPath(QStringLiteral("course_model/fixtures/dynamic.cnt")));
        const QString in = env.dir.write(QStringLiteral("dynamic.cnt"), original);
        int status = -9;
        auto c = loadFile(env, in, status);
        ASSERT_EQ(status, 0);
        c->Name = QStringLiteral("Changed");
        // SaveToFile hands the stream it opened to this wrapper and writes through the
        // FailingStream that comes back.
        c->saveStreamWrapper = [budget](std::unique_ptr<fileio::ByteStream> s) {
            return std::make_unique<FailingStream>(std::move(s), budget);
        };
        EXPECT_LT(c->SaveToFile(in), 0) << budget;
        EXPECT_EQ(testsupport::readFile(in), original) << budget;
        // The course id stays the upper-cased file name, as in KeysAndDefaults (keys.cnt gives
        // "KEYS"), even though the save failed.
        EXPECT_EQ(c->VCourseID, "DYNAMIC");
        // Nothing is left behind beside the course.
        EXPECT_EQ(QDir(env.dir.path()).entryList({QStringLiteral("dynamic*")}, QDir::Files),
                  QStringList{QStringLiteral("dynamic.cnt")});
    }
}

TEST(Contents, SaveIntoMissingFolderFails)
{
    coursetest::CourseTestEnv env;
    TContents c;
    // A target whose folder does not exist must give a negative result; TContents here is
    // default-built and never loaded.
    EXPECT_LT(c.SaveToFile(env.dir.file(QStringLiteral("no/such/folder/x.cnt"))), 0);
}

TEST(Contents, KeysAndDefaults)
{
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("keys.cnt"),
                                     "$description=Name;cut\r\n$language=fin\r\n"
                                     "' a comment=1\r\nunknown=5\r\nkeyboard=\r\nlessondurations=\r\n"
                                     "wizardname=first\r\nwizardname=\r\nspeedbar_maxdefault=300\r\n"
                                     "accuracygoals=90,95\r\nkeyboardbase=qwertz\r\ndefault time=abc\r\n");
    int status = -9;
    auto c = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    // The id comes from the file name keys.cnt, not from any key in the file.
    EXPECT_EQ(c->VCourseID, "KEYS");
    // "$description=Name;cut" gives the name only up to the ';'.
    EXPECT_EQ(c->Name, "Name");
    EXPECT_EQ(c->lang, "FIN");
    // An empty keyboard= value is read as "all".
    EXPECT_EQ(c->vKeyboardLayout, "all");
    // An empty lessondurations= value gives the choices 1, 2 and 3.
    EXPECT_EQ(c->DurationChoices, QStringList({"1", "2", "3"}));
    // The second, empty wizardname= clears vWizardName, while the user's DefaultWizard setting
    // keeps "first" from the first line.
    EXPECT_TRUE(c->vWizardName.isEmpty());
    EXPECT_EQ(env.user()->GetSettingSS(QStringLiteral("DefaultWizard")), "first");
    EXPECT_EQ(c->speedbar_maxdef, 300);
    EXPECT_EQ(c->accuracygoals, QStringList({"90", "95"}));
    EXPECT_EQ(c->KeyboardBase, "QWERTZ");
    // "default time=abc" is not a number and reads as 0.
    EXPECT_EQ(c->DefaultDuration, 0);
    EXPECT_TRUE(c->Chapters.empty());
    EXPECT_EQ(env.user()->alternativeKeyboard, "pri");
    // Written back, a display name with ";" is written as it is and reads
    // back cut; the keys that are never read are gone.
    c->Name = QStringLiteral("Name;cut");
    // The name is set back to the full "Name;cut" before saving, so the saved line carries the ';'
    // that the reload then cuts.
    const QByteArray out = saved(*c, env, QStringLiteral("keys2.cnt"));
    EXPECT_FALSE(out.contains("speedbar_maxdefault"));
    EXPECT_FALSE(out.contains("unknown"));
    auto back = loadFile(env, env.dir.file(QStringLiteral("keys2.cnt")), status);
    EXPECT_TRUE(out.contains("$description=Name;cut\r\n"));
    EXPECT_EQ(back->Name, "Name");
    EXPECT_EQ(back->lang, "FIN");
}

TEST(Contents, MissingFileAndHeaderOnly)
{
    coursetest::CourseTestEnv env;
    // Status starts at 5 so the -1 can only come from the loader reporting the missing file.
    int status = 5;
    auto missing = loadFile(env, env.dir.file(QStringLiteral("none.cnt")), status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(missing->Chapters.empty());
    const QString header = env.dir.write(QStringLiteral("h.cnt"), "$description=Only\r\n$version=7.0\r\n");
    auto only = loadFile(env, header, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(only->Chapters.empty());
    EXPECT_EQ(only->Name, "Only");
}

TEST(Contents, KeyboardRole)
{
    struct Case {
        const char* lines;
        const char* role;
    };
    // Only alternatekeyboards=1 together with qwertz.kbd gives "alt". A POLICY keyboard leaves the
    // user's value as it was, which the "unchanged" preset makes visible.
    const Case cases[] = {
        {"keyboard=ALL\r\n", "pri"},
        {"keyboard=qwertz.kbd\r\n", "pri"},
        {"alternatekeyboards=1\r\nkeyboard=qwertz.kbd\r\n", "alt"},
        {"alternatekeyboards=1\r\nkeyboard=qwerty.kbd\r\n", "pri"},
        {"keyboard=POLICY\r\n", "unchanged"},
    };
    for (const Case& c : cases) {
        coursetest::CourseTestEnv env;
        env.user()->alternativeKeyboard = QStringLiteral("unchanged");
        const QString in = env.dir.write(QStringLiteral("k.cnt"), c.lines);
        int status = -9;
        loadFile(env, in, status);
        EXPECT_EQ(env.user()->alternativeKeyboard, QString::fromLatin1(c.role)) << c.lines;
    }
}

TEST(Contents, KeyLevelsAndNewKeysAfterTheLastExercise)
{
    coursetest::CourseTestEnv env;
    // SEMICOLON reads as ";". The "new keys=gh" after the last exercise of the first chapter still
    // adds level 3, which the second chapter's exercise then gets.
    const QString in = env.dir.write(QStringLiteral("levels.cnt"),
                                     "begin chapter\r\n new keys=fj\r\n begin exercise\r\n   type=a\r\n end exercise\r\n"
                                     " new keys=SEMICOLON\r\n begin exercise\r\n   type=b\r\n end exercise\r\n"
                                     " new keys=gh\r\nend chapter\r\n"
                                     "begin chapter\r\n begin exercise\r\n   type=c\r\n end exercise\r\nend chapter\r\n");
    int status = -9;
    auto c = loadFile(env, in, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(env.user()->KeyLevelList, QStringList({"fj", ";", "gh"}));
    // mynewkeys holds fj and gh, not the ";" set between the two exercises.
    EXPECT_EQ(c->Chapters[0]->mynewkeys, "fj;gh");
    EXPECT_EQ(c->Chapters[0]->Exercises[0]->VKeyLevel, 1);
    EXPECT_EQ(c->Chapters[0]->Exercises[1]->VKeyLevel, 2);
    EXPECT_EQ(c->Chapters[1]->Exercises[0]->VKeyLevel, 3);
    EXPECT_EQ(c->vBookMark.TotalExercises, 3);
    const QByteArray out = saved(*c, env, QStringLiteral("levels2.cnt"));
    // The new keys written after the last exercise must come back in the same place, just before
    // "end chapter".
    EXPECT_TRUE(out.contains(" new keys=gh\r\nend chapter")) << out.constData();
    auto back = loadFile(env, env.dir.file(QStringLiteral("levels2.cnt")), status);
    EXPECT_EQ(back->Chapters[0]->KeyLevelDataList, c->Chapters[0]->KeyLevelDataList);
}

TEST(Contents, EndOfFileInsideAnExerciseIsReportedOnce)
{
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("eof.cnt"),
                                     "begin chapter\r\n begin exercise\r\n   type=a\r\n    EVENT=TEXT2;1;NIL\r\n");
    int status = -9;
    auto c = loadFile(env, in, status);
    // A file ending inside an exercise still loads with status 0. One message reports it, and the
    // drill read so far is kept.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(env.dialogs.messages(), QStringList{QStringLiteral("Exercise object: eof in middle of exercise")});
    EXPECT_EQ(c->Chapters[0]->Exercises[0]->EventLoaders.size(), 1u);
}

// A lesson is warned about once, when its 199th exercise is read; every
// exercise is read all the same.
TEST(Contents, LessonOverflowWarningAtThe199thExercise)
{
    struct Case {
        int exercises;
        int warnings;
    };
    // 198 exercises give no warning, 199 give one, and 201 still give only one. Every exercise is
    // kept, and the last one's type, e<count>, shows none were dropped.
    for (const Case c : {Case{198, 0}, Case{199, 1}, Case{201, 1}}) {
        coursetest::CourseTestEnv env;
        QByteArray file = "begin chapter\r\n";
        for (int i = 1; i <= c.exercises; ++i)
            file += " begin exercise\r\n   type=e" + QByteArray::number(i) + "\r\n    EVENT=TEXT2;1;NIL\r\n end exercise\r\n";
        file += "end chapter\r\n";
        const QString in = env.dir.write(QStringLiteral("many.cnt"), file);
        int status = -9;
        auto course = loadFile(env, in, status);
        ASSERT_EQ(status, 0);
        const QStringList warnings =
            env.dialogs.messages().filter(QStringLiteral("Chapter object: overflow max 200 Exercises"));
        EXPECT_EQ(warnings.size(), c.warnings) << c.exercises;
        // Comparing the total number of messages with the warning count also fails if any other
        // dialog message appears.
        EXPECT_EQ(env.dialogs.messages().size(), c.warnings) << env.dialogs.messages().join('|').toStdString();
        ASSERT_EQ(course->Chapters.size(), 1u);
        EXPECT_EQ(course->Chapters[0]->Exercises.size(), size_t(c.exercises));
        EXPECT_EQ(course->Chapters[0]->Exercises.back()->ExerciseType, "e" + QString::number(c.exercises));
    }
}

TEST(Contents, ProgressIsKeptInTheUsersSettings)
{
    coursetest::CourseTestEnv env;
    TBookMark mark;
    mark.CourseID = QStringLiteral("ABC");
    mark.Chapter = 2;
    mark.CompletedExercises = 3;
    mark.TotalExercises = 8;
    env.user()->SetKeyLevelGoing(4);
    mark.save(*env.user());
    // The stored percentage is 3 of 8 completed, 37.5, stored as 38.
    EXPECT_EQ(env.user()->GetSettingIn(QStringLiteral("Crs.ABC.CompPrc")), 38);
    EXPECT_EQ(env.user()->GetSettingIn(QStringLiteral("Crs.ABC.KeyLevel")), 4);
    EXPECT_EQ(env.user()->ReachedKeyLevel, 4);
    TBookMark read;
    read.CourseID = QStringLiteral("ABC");
    read.load(*env.user());
    EXPECT_EQ(read.Chapter, 2);
    EXPECT_EQ(read.TotalExercises, 8);
    TBookMark noId;
    // A bookmark without a course id is not saved, and the refusal is logged as an error.
    noId.save(*env.user());
    EXPECT_TRUE(env.errorLogText().contains(QStringLiteral("Course data cannot be saved without course id.")));
}
