// Drills whose computed minutes are 0 are written with 0, which means "as long
// as its material"; writing 1 instead would change the weights on the next
// reading. An HTML-page exercise that gets no minutes (a course without a
// default time) keeps the minutes its drills were read with.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_test_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace course_model;

namespace {

// The written lines that carry minutes: exercise durations and drill lines.
QList<QByteArray> minuteLines(const QByteArray& course)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : course.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("duration=") || trimmed.startsWith("EVENT"))
            lines << line.chopped(line.endsWith('\r') ? 1 : 0);
    }
    return lines;
}

struct ZeroCase {
    const char* label;
    QByteArray course;
    QList<QByteArray> written;
};

const ZeroCase kCases[] = {
    {"a lesson without a share of the course time: every drill gets 0 minutes",
     "$description=Zero\r\ndefault time=20\r\nbegin chapter\r\n chapter name=1;Empty\r\n begin exercise\r\n"
     "   type=No minutes\r\n   duration=1\r\n    EVENT=TEXT2;1;NIL\r\n    EVENT=WORD2;3;NIL;SPACE\r\n end exercise\r\n"
     "end chapter\r\n",
     {"   duration=0", "    EVENT=TEXT2;0;NIL", "    EVENT=WORD2;0;NIL;SPACE"}},
    {"a one-minute lesson: the small exercise's drill rounds down to 0 minutes",
     // 3% of 35 minutes is 1 minute; weights 1 and 9 give 0.1 and 0.9 minutes.
     "$description=Short\r\ndefault time=20\r\nbegin chapter\r\n chapter name=1;Short\r\n durationpercent=3\r\n"
     " begin exercise\r\n   type=Small\r\n   duration=1\r\n    EVENT=TEXT2;5;NIL\r\n end exercise\r\n"
     " begin exercise\r\n   type=Big\r\n   duration=9\r\n    EVENT=TEXT2;1;NIL\r\n end exercise\r\nend chapter\r\n",
     {"   duration=0", "    EVENT=TEXT2;0;NIL", "   duration=1", "    EVENT=TEXT2;1;NIL"}},
    {"HTML pages in a course without a default time: the exercise has 0 minutes, its drills keep theirs",
     // 35 minutes shared by two exercises of weight 1: 17.5, rounded to the even 18.
     "$description=Pages\r\nbegin chapter\r\n chapter name=1;Pages\r\n durationpercent=100\r\n begin exercise\r\n"
     "   type=Read\r\n   duration=1\r\n    EVENT=HTMLMESSAGE;2;page.htm;Welcome\r\n"
     "    EVENT=HTMLMESSAGE;1;next.htm;More\r\n end exercise\r\n begin exercise\r\n   type=Type\r\n   duration=1\r\n"
     "    EVENT=TEXT2;1;NIL\r\n end exercise\r\nend chapter\r\n",
     {"   duration=0", "    EVENT=HTMLMESSAGE;2;page.htm;Welcome", "    EVENT=HTMLMESSAGE;1;next.htm;More",
      "   duration=18", "    EVENT=TEXT2;18;NIL"}},
};

class ZeroMinutes : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroMinutes, AreWrittenAsComputed)
{
    const ZeroCase& c = GetParam();
    coursetest::CourseTestEnv env;
    const QString in = env.dir.write(QStringLiteral("zero.cnt"), c.course);
    int status = -9;
    auto course = testsupport::readAsCurrentCourse(env.ws, in, status);
    ASSERT_EQ(status, 0) << c.label;
    const QString out = env.dir.file(QStringLiteral("out.cnt"));
    ASSERT_EQ(course->SaveToFile(out), 0) << c.label;
    EXPECT_EQ(minuteLines(testsupport::readFile(out)), c.written) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, ZeroMinutes, ::testing::ValuesIn(kCases));

} // namespace
