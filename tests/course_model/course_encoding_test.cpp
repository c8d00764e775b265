// The encoding of saved courses: the code page while the course fits it,
// UTF-8 marked "$encode=utf-8" as soon as one character does not, and a
// course file read as UTF-8 only when all of it is UTF-8.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_test_env.h"
#include "windows1252_course_test.h"

#include "platform/codepage.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

// A small course in the form the editor writes it (the stamp line aside).
const QByteArray kCourse = "$description=City course\r\n"
                           "$longdesc=\r\n"
                           "$version=7.0\r\n"
                           "$language=en\r\n"
                           "$chapters=1\r\n"
                           "$copyright=Copyright (c) Korvala. All rights reserved.\r\n"
                           "'Created by Coursewright v2.0 @ 01/01/2020 10:00:00\r\n"
                           "\r\n"
                           "newkeysloops=0\r\nwordloop=0\r\nwordmaxloop=0\r\nload icr=\r\ngoalinfo=\r\nshort name=\r\n"
                           "default time=20\r\n"
                           "\r\n"
                           "contents name=City course\r\nkeyboard=ALL\r\nwizardname=\r\nsimplewizard=1\r\n"
                           "\r\n"
                           "begin chapter\r\n"
                           " chapter name=1;Cities\r\n"
                           " durationpercent=101\r\n"
                           " extradescr=\r\n"
                           " begin exercise\r\n"
                           "   type=Practice\r\n"
                           "   duration=20\r\n"
                           "    EVENT=TEXT2;20;NIL;false\r\n"
                           " end exercise\r\n"
                           "\r\n"
                           "end chapter\r\n";

class CourseEncodingTest : public coursetest::Windows1252CourseTest {};

// Where a text is put into the course.
enum class Place { Name, LessonTitle, DrillText };

struct EncodingCase {
    const char* name;
    Place place;
    QString text;
    bool utf8;            // the course must be written as UTF-8
    QByteArray written;   // the text's bytes in the file
};

class SavedEncoding : public CourseEncodingTest, public ::testing::WithParamInterface<EncodingCase> {
protected:
    static void put(TContents& c, Place place, const QString& text)
    {
        switch (place) {
        case Place::Name: c.Name = text; break;
        case Place::LessonTitle: c.Chapters[0]->Title = text; break;
        case Place::DrillText: c.Chapters[0]->Exercises[0]->EventLoaders[0]->setField(3, text); break;
        }
    }
    static QString get(const TContents& c, Place place)
    {
        switch (place) {
        case Place::Name: return c.Name;
        case Place::LessonTitle: return c.Chapters[0]->Title;
        case Place::DrillText: return c.Chapters[0]->Exercises[0]->EventLoaders[0]->field(3);
        }
        return {};
    }
};

TEST_P(SavedEncoding, TextOutsideTheCodePageMakesTheCourseUtf8)
{
    const EncodingCase& c = GetParam();
    const QString path = env.dir.write(QStringLiteral("city.cnt"), kCourse);
    auto course = load(path);
    ASSERT_EQ(course->Chapters.size(), 1u);
    put(*course, c.place, c.text);
    ASSERT_EQ(course->SaveToFile(path), 0) << c.name;

    const QByteArray bytes = testsupport::readFile(path);
    EXPECT_EQ(bytes.startsWith("$encode=utf-8\r\n$description="), c.utf8) << c.name;
    EXPECT_TRUE(bytes.contains(c.written)) << c.name << ": " << bytes.toStdString();
    EXPECT_FALSE(bytes.contains('?')) << c.name;
    EXPECT_EQ(QDir(env.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral("city")),
              QStringList{QStringLiteral("city.cnt")});

    auto back = load(path);
    ASSERT_EQ(back->Chapters.size(), 1u);
    EXPECT_EQ(get(*back, c.place), c.text) << c.name;
    // Saved again, it stays the same (apart from the stamp line).
    ASSERT_EQ(back->SaveToFile(path), 0);
    EXPECT_EQ(testsupport::readFile(path).left(40), bytes.left(40)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedEncoding,
    ::testing::Values(
        // "Łódź": Ł C5 81, ó C3 B3, d, ź C5 BA in UTF-8
        EncodingCase{"Polish name", Place::Name, QStringLiteral("\u0141\u00f3d\u017a"), true,
                     "$description=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"},
        // "Ωmega": Ω CE A9
        EncodingCase{"Greek lesson title", Place::LessonTitle, QStringLiteral("\u03a9mega"), true,
                     " chapter name=1;\xCE\xA9mega\r\n"},
        EncodingCase{"Polish drill text", Place::DrillText, QStringLiteral("\u0141\u00f3d\u017a"), true,
                     ";\xC5\x81\xC3\xB3\x64\xC5\xBA;false\r\n"},
        // "Café €": é E9 and € 80 in Windows-1252, so the course stays in the code page
        EncodingCase{"Windows-1252 name", Place::Name, QStringLiteral("Caf\u00e9 \u20ac"), false,
                     "$description=Caf\xE9 \x80\r\n"}));

TEST_F(CourseEncodingTest, CodePageCourseWithLateAccentsKeepsThem)
{
    // More than 4096 ASCII bytes of lessons, then "à la café" in Windows-1252 (E0, E9).
    QByteArray course = kCourse;
    course.replace("$chapters=1", "$chapters=40");
    const qsizetype lessonStart = course.indexOf("\r\nbegin chapter") + 2;
    const QByteArray lesson = "\r\n" + course.mid(lessonStart);
    for (int i = 1; i < 40; ++i)
        course += lesson;
    const QByteArray title = " chapter name=1;Cities";
    course.replace(course.lastIndexOf(title), title.size(), " chapter name=1;Final exams \xE0 la caf\xE9");
    ASSERT_GT(course.indexOf('\xE0'), 4096);
    const QString path = env.dir.write(QStringLiteral("late.cnt"), course);
    auto c = load(path);
    ASSERT_EQ(c->Chapters.size(), 40u);
    EXPECT_EQ(c->Chapters.back()->Title, QStringLiteral("Final exams \u00e0 la caf\u00e9"));
    ASSERT_EQ(c->SaveToFile(path), 0);
    const QByteArray saved = testsupport::readFile(path);
    EXPECT_TRUE(saved.contains(" chapter name=1;Final exams \xE0 la caf\xE9\r\n"));
    EXPECT_FALSE(saved.startsWith("$encode"));
}

} // namespace
