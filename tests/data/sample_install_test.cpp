// The sample installation's courses (data/install/lessons): each loads without
// a single problem report with its own keyboard layout, saving it reproduces
// the file apart from the creation stamp, saving again changes nothing, and
// every text file a drill names is there.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_model/drill_kinds.h"
#include "course_model/goal_references.h"
#include "course_model/course_test_env.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

QString installPath(const QString& rel) { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install/") + rel; }

struct SampleCourse {
    const char* file;
    const char* keyboard;     // the layout the course is written for
    int lessons;
    const char* language;     // upper-cased $language; empty when the header has none
    int keyLevels;            // key sets the course introduces
    bool staticDurations;
};

const SampleCourse kCourses[] = {
    {"english.cnt", "qwerty.kbd", 14, "ENG", 22, true},
    {"deutsch.cnt", "german.kbd", 4, "GER", 12, false},
    {"keypad.cnt", "numpad.kbd", 3, "", 5, false},
};

// The line that records when the file was written, and the "$language=" line
// that saving adds to a course without one.
bool rewrittenOnSave(const QByteArray& line)
{
    return line.startsWith("'Created by Coursewright v2.0 @ ") || line == "$language=\r";
}

// The first line where two files differ, apart from the lines saving rewrites;
// empty when they agree.
std::string firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    QList<QByteArray> a, b;
    for (const QByteArray& line : expected.split('\n'))
        if (!rewrittenOnSave(line))
            a << line;
    for (const QByteArray& line : actual.split('\n'))
        if (!rewrittenOnSave(line))
            b << line;
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("<none>");
        if (x != y)
            return "line " + std::to_string(i + 1) + ": expected [" + x.trimmed().toStdString() + "] got ["
                   + y.trimmed().toStdString() + "]";
    }
    return {};
}

// The course loaded from a copy in a temporary folder, with `keyboard` (the
// course's own layout unless given; none for "") as the current layout, which
// decides which layout variants of the drills are active.
struct LoadedCourse {
    explicit LoadedCourse(const SampleCourse& sample, const char* keyboard = nullptr)
    {
        if (!keyboard)
            keyboard = sample.keyboard;
        if (*keyboard) {
            env.current().keyData = std::make_unique<typing_data::TKeyDataExt>();
            keyboardStatus = env.current().keyData->LoadFromFile(installPath(QStringLiteral("keyboards/")
                                                                             + QLatin1String(keyboard)));
        }
        input = testsupport::readFile(installPath(QStringLiteral("lessons/") + QLatin1String(sample.file)));
        path = env.dir.write(QLatin1String(sample.file), input);
        course = testsupport::readAsCurrentCourse(env.ws, path, status);
        course->vBookMark.SaveResults = false;
    }

    QByteArray save(const QString& name)
    {
        const QString out = env.dir.file(name);
        saveStatus = course->SaveToFile(out);
        return testsupport::readFile(out);
    }

    coursetest::CourseTestEnv env;
    int keyboardStatus = 1;
    QByteArray input;
    QString path;
    int status = -9;
    int saveStatus = -9;
    std::unique_ptr<TContents> course;
};

} // namespace

TEST(SampleInstall, CoursesLoadWithoutProblems)
{
    for (const SampleCourse& sample : kCourses) {
        SCOPED_TRACE(sample.file);
        LoadedCourse loaded(sample);
        ASSERT_EQ(loaded.keyboardStatus, 1);
        ASSERT_FALSE(loaded.input.isEmpty());
        ASSERT_EQ(loaded.status, 0);
        EXPECT_EQ(loaded.env.dialogs.messages(), QStringList());
        EXPECT_EQ(int(loaded.course->Chapters.size()), sample.lessons);
        EXPECT_EQ(loaded.course->lang, QLatin1String(sample.language));
        EXPECT_EQ(loaded.course->staticDurationsystem, sample.staticDurations);
        EXPECT_EQ(loaded.env.user()->KeyLevelList.size(), sample.keyLevels);
    }
}

// Saving reproduces the file with the course's own layout, with the editor's
// default layout and with none: drills of other layouts carry no minutes, so
// the durations do not depend on which drills are active.
TEST(SampleInstall, CoursesRoundTripWhateverTheLayout)
{
    for (const SampleCourse& sample : kCourses)
        for (const char* keyboard : {sample.keyboard, "qwerty.kbd", ""}) {
            SCOPED_TRACE(std::string(sample.file) + " with layout [" + keyboard + "]");
            LoadedCourse first(sample, keyboard);
            ASSERT_EQ(first.keyboardStatus, 1);
            ASSERT_EQ(first.status, 0);
            const QByteArray out1 = first.save(QStringLiteral("out1.cnt"));
            ASSERT_EQ(first.saveStatus, 0);
            EXPECT_EQ(firstDifference(first.input, out1), "");

            int status2 = -9;
            const QString again = first.env.dir.write(QStringLiteral("again.cnt"), out1);
            auto second = testsupport::readAsCurrentCourse(first.env.ws, again, status2);
            second->vBookMark.SaveResults = false;
            ASSERT_EQ(status2, 0);
            ASSERT_EQ(second->SaveToFile(first.env.dir.file(QStringLiteral("out2.cnt"))), 0);
            EXPECT_EQ(firstDifference(out1, testsupport::readFile(first.env.dir.file(QStringLiteral("out2.cnt")))), "");
        }
}

TEST(SampleInstall, EnglishCourseUsesEveryDrillKindOfTheEditor)
{
    LoadedCourse loaded(kCourses[0]);
    ASSERT_EQ(loaded.status, 0);
    QSet<QString> used;
    for (const auto& lesson : loaded.course->Chapters)
        for (const auto& ex : lesson->Exercises)
            for (const auto& drill : ex->EventLoaders)
                used.insert(drill->EventType);
    for (const DrillKind& kind : editorDrillKinds())
        EXPECT_TRUE(used.contains(QLatin1String(kind.kind))) << kind.kind;
}

// The lesson exam takes its speed goals from the paragraph drill of lesson 11,
// exercise 2.
TEST(SampleInstall, EnglishGoalReferencesResolve)
{
    LoadedCourse loaded(kCourses[0]);
    ASSERT_EQ(loaded.status, 0);
    const struct { int position; const char* value; } cases[] = {{11, "80"}, {12, "110"}, {13, "160"}, {14, "130"}};
    for (const auto& c : cases)
        EXPECT_EQ(goalReferenceValue(*loaded.course, QStringLiteral("11.2"), c.position), QLatin1String(c.value))
            << c.position;
    const auto& exam = loaded.course->Chapters[13]->Exercises[2]->EventLoaders[0];
    ASSERT_EQ(exam->EventType, QLatin1String("EXAM2"));
    for (int position = 11; position <= 14; ++position)
        EXPECT_EQ(exam->field(position), QLatin1String("11.2")) << position;
}

TEST(SampleInstall, EveryFileADrillNamesExistsWithThatExactName)
{
    const QStringList onDisk = QDir(installPath(QStringLiteral("lessons"))).entryList(QDir::Files);
    for (const SampleCourse& sample : kCourses) {
        SCOPED_TRACE(sample.file);
        LoadedCourse loaded(sample);
        ASSERT_EQ(loaded.status, 0);
        int named = 0;
        for (const auto& lesson : loaded.course->Chapters)
            for (const auto& ex : lesson->Exercises)
                for (const auto& drill : ex->EventLoaders) {
                    QString name = drill->DataFileName;
                    if (drill->EventType == QLatin1String("HTMLMESSAGE"))
                        name = drill->field(3);
                    if (name.isEmpty())
                        continue;
                    ++named;
                    EXPECT_TRUE(onDisk.contains(name)) << qPrintable(drill->EventString);
                }
        EXPECT_GT(named, 0);
    }
}

// Message pages keep the picture in position 5 and the alignment in
// position 6; an alignment written one place early would be read as the
// picture's name.
TEST(SampleInstall, MessagePagesHaveTheirAlignmentInPositionSix)
{
    int aligned = 0;
    for (const SampleCourse& sample : kCourses) {
        SCOPED_TRACE(sample.file);
        LoadedCourse loaded(sample);
        ASSERT_EQ(loaded.status, 0);
        for (const auto& lesson : loaded.course->Chapters)
            for (const auto& ex : lesson->Exercises)
                for (const auto& drill : ex->EventLoaders) {
                    if (drill->EventType != QLatin1String("MESSAGE") && drill->EventType != QLatin1String("HTMLMESSAGE"))
                        continue;
                    EXPECT_NE(drill->field(5).toLower(), QLatin1String("left")) << qPrintable(drill->EventString);
                    if (drill->field(6).isEmpty())
                        continue;
                    ++aligned;
                    EXPECT_EQ(drill->field(6), QLatin1String("left")) << qPrintable(drill->EventString);
                }
    }
    // english.cnt: two text pages with pictures and two HTML pages;
    // deutsch.cnt: one text page.
    EXPECT_EQ(aligned, 5);
}

TEST(SampleInstall, CourseFolderFilesAreAnsiWithCrLf)
{
    const QDir folder(installPath(QStringLiteral("lessons")));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(qPrintable(name));
        const QByteArray bytes = testsupport::readFile(folder.filePath(name));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    }
    // The German course has its first non-ASCII byte (a Windows-1252 umlaut)
    // in its first line, so that sniffing reads the file in the code page.
    const QByteArray german = testsupport::readFile(folder.filePath(QStringLiteral("deutsch.cnt")));
    EXPECT_TRUE(german.left(german.indexOf('\r')).contains('\xfc'));
}
