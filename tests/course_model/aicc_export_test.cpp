// The AICC export set of a course: the four files byte for byte, the course
// number and language rules, quoting, the Nexlan companion files and where
// relative names land.
#include "course_model/aicc_export.h"
#include "support/current_learner.h"
#include "course_model/contents.h"
#include "course_model/nexlan_files.h"
#include "course_test_env.h"

#include "settings/kv_settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

// The trailing slash lets a file name be appended directly.
const QString kSampleCourses = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/");

// Lines joined as the export writes them: each ends in CR LF.
QByteArray crlf(std::initializer_list<QByteArray> lines)
{
    // The last line also ends in CR LF, so splitting the result on '\n' leaves one empty item at
    // the end.
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Each test gets its own environment folder and settings; policies set in one test do not carry
// over to another.
class AiccExport : public ::testing::Test {
protected:
    // The sample keypad course, read from a copy.
    std::unique_ptr<TContents> load(const QString& name = QStringLiteral("keypad.cnt"))
    {
        // The sample is copied into the test folder first, so the export and any edits never touch
        // the source tree.
        const QString copy = env.dir.write(QStringLiteral("lessons/") + name,
                                           testsupport::readFile(kSampleCourses + name));
        // The status starts at a value the reader would not leave there, so a reader that never
        // sets it fails the check below.
        int status = -9;
        auto course = testsupport::readAsCurrentCourse(env.ws, copy, status);
        // Saving results is switched off on every loaded course before any test uses it.
        course->vBookMark.SaveResults = false;
        EXPECT_EQ(status, 0);
        return course;
    }
    void usePolicy(const QByteArray& lines)
    {
        // The policy lines are written to a file and loaded into the workspace settings; 1 is the
        // success result this test requires.
        ASSERT_EQ(settings::OpenPolicySettings(env.ws.settings, env.dir.write(QStringLiteral("policy.dyn"), lines)), 1);
    }
    AiccExportOptions options(bool nexlan = false)
    {
        // The version and build are fixed because they appear in the .crs header line "Created By
        // Coursewright 12.01 Build 900".
        AiccExportOptions o;
        o.nexlanMode = nexlan;
        o.version = QStringLiteral("12.01");
        o.build = QStringLiteral("900");
        // Relative export names are resolved against the program folder, which here is the test
        // folder unless a test overrides it.
        o.programFolder = env.dir.path();
        o.policy = policy();
        return o;
    }
    QByteArray read(const QString& name) const { return env.dir.read(name); }
    // The pointer belongs to the workspace settings and stays valid while `env` lives.
    settings::TDynamicSettings* policy() { return env.ws.settings.PolicySettings.get(); }

    coursetest::CourseTestEnv env;   // the clock says 2020-01-01
};

TEST_F(AiccExport, KeypadCourseGivesTheFourFilesByteForByte)
{
    auto course = load();
    // The export does not create missing folders; it returns a negative status instead.
    EXPECT_LT(SaveAICCFile(*course, env.dir.file(QStringLiteral("out/KEYPAD")), options()), 0)
        << "no folder \"out\" yet: nothing can be created";
    QDir(env.dir.path()).mkdir(QStringLiteral("out"));
    ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("out/KEYPAD")), options()), 0);

    // The date is formatted with the same system-locale short format the export uses, so the
    // expected bytes hold in any locale.
    const QByteArray date = QLocale::system().toString(QDate(2020, 1, 1), QLocale::ShortFormat).toUtf8();
    // "keypad" in bytes: 107 + 101 + 121 + 112 + 97 + 100 = 638; no language: "uk".
    EXPECT_EQ(read(QStringLiteral("out/KEYPAD.crs")),
              crlf({"[lernix]", "; Lernix v2.0 CMI for AICC rev 3.5 release 2 apr 2001",
                    "; This is level 1 AICC course dated " + date, "; Created By Coursewright 12.01 Build 900",
                    "short_course_title=KEYPAD", "language=", "[course]", "", "course_creator=Korvala, Inc.",
                    "course_id=KVLX3-uk-0638", "course_system=Coursewright", "course_title=Numeric Keypad", "level=1",
                    "max_fields_cst=4", "total_aus=3", "total_blocks=1", "version=3.5", "", "[course_behavior]", "",
                    "max_normal=2", "[course_description]", "Enter numbers quickly with the numeric keypad."}));
    // The root row lists only B1, so it is padded with empty fields up to the header's four
    // columns.
    EXPECT_EQ(read(QStringLiteral("out/KEYPAD.cst")),
              crlf({R"("block","member","member","member")", R"("root","B1",,)", R"("B1","A001","A002","A003")"}));
    // The default loader address used when no AUrl policy is set.
    const QByteArray loader = "http://localhost/lernix/aicc_uk_loader.html";
    // The last column holds each lesson's new keys, and the launch field names the course file,
    // the lesson number and the lowercased language.
    EXPECT_EQ(read(QStringLiteral("out/KEYPAD.au")),
              crlf({R"("system_id","type","command_line","Max_Time_Allowed","time_limit_action","file_name",)"
                    R"("max_score","mastery_score","system_vendor","core_vendor","Web_Launch","AU_Password","NewKeys")",
                    R"("A001","Lesson","","","",")" + loader
                        + R"(","","","","","course=keypad.cnt&lesson=1&lang=","","456")",
                    R"("A002","Lesson","","","",")" + loader
                        + R"(","","","","","course=keypad.cnt&lesson=2&lang=","","789123")",
                    R"("A003","Lesson","","","",")" + loader
                        + R"(","","","","","course=keypad.cnt&lesson=3&lang=","","0.+-*/")"}));
    // The B1 row describes the course. Each lesson row's developer_id is the course file name with
    // the lesson number appended.
    EXPECT_EQ(read(QStringLiteral("out/KEYPAD.des")),
              crlf({R"("system_id","developer_id","title","description")",
                    R"("B1","keypad.cnt","Numeric Keypad","Enter numbers quickly with the numeric keypad.")",
                    R"("A001","keypad.cnt1","Home keys","")", R"("A002","keypad.cnt2","Upper and lower row","")",
                    R"("A003","keypad.cnt3","Zero, decimal point and operators","")"}));
    // Not in the Nexlan mode: no companion files.
    EXPECT_FALSE(env.dir.exists(QStringLiteral("out/KEYPAD.1.base")));
}

TEST_F(AiccExport, TheLaunchParameterEncodesTheCourseFileName)
{
    struct Case {
        const char* fileName;
        const char* lang;
        const char* launch;
    };
    // The language is lowercased ("ENG" becomes "eng"). Reserved characters are percent-encoded: &
    // as %26, = as %3D, # as %23, space as %20, + as %2B, and UTF-8 ä as %C3%A4. The characters _
    // ~ - . stay as they are.
    const Case cases[] = {
        {"keypad.cnt", "ENG", "course=keypad.cnt&lesson=1&lang=eng"},
        {"x&lang=de#.cnt", "", "course=x%26lang%3Dde%23.cnt&lesson=1&lang="},
        {"my course+1.cnt", "de", "course=my%20course%2B1.cnt&lesson=1&lang=de"},
        {"k\xc3\xa4se_~-.cnt", "f&r", "course=k%C3%A4se_~-.cnt&lesson=1&lang=f%26r"},
    };
    for (const Case& c : cases) {
        auto course = load();
        // Only the file name and the language change; every case starts from a freshly loaded
        // course.
        course->PureFileName = QString::fromUtf8(c.fileName);
        course->lang = QString::fromUtf8(c.lang);
        ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("pad")), options()), 0);
        // Row 0 is the header, so au[1] is lesson A001.
        const QList<QByteArray> au = read(QStringLiteral("pad.au")).split('\n');
        ASSERT_GT(au.size(), 1);
        // The surrounding quote-comma pairs make this match the whole launch field, not just a
        // part of some other field.
        EXPECT_TRUE(au[1].contains(QByteArray(R"(",")") + c.launch + R"(",")")) << au[1].toStdString();
    }
}

TEST_F(AiccExport, CourseSettingsReachTheirLines)
{
    auto course = load();
    course->lang = QStringLiteral("ENG");
    // custom_course and crs_icon each add a line to .crs, which makes 25 lines instead of 23.
    course->custom_course = true;
    course->crs_icon = QStringLiteral("pad.ico");
    // Hiding exercises in the third lesson turns A003 from a Lesson into a Finaltest.
    course->Chapters[2]->hideexercises = true;
    course->Chapters[0]->Title = QStringLiteral(R"(The "home" keys)");
    // The quote is dropped from the new keys, so the field becomes "45". Likewise the title's
    // quotes are missing from the .des row below.
    course->Chapters[0]->mynewkeys = QStringLiteral(R"(4"5)");
    // The AUrl policy replaces the default loader in every .au row.
    usePolicy("AUrl=https://lms.example/load.html\r\n");
    ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("pad")), options()), 0);

    const QList<QByteArray> crs = read(QStringLiteral("pad.crs")).split('\n');
    ASSERT_EQ(crs.size(), 26);   // 25 lines and nothing after the last CR LF
    EXPECT_EQ(crs[5], "language=eng\r");         // the course's own code
    EXPECT_EQ(crs[6], "custom_course=1\r");
    EXPECT_EQ(crs[10], "course_id=KVLX3-uk-0309\r");   // the id of the base name, "pad": 112 + 97 + 100
    EXPECT_EQ(crs[18], "crs_icon=pad.ico\r");
    const QList<QByteArray> au = read(QStringLiteral("pad.au")).split('\n');
    EXPECT_EQ(au[1], R"("A001","Lesson","","","","https://lms.example/load.html","","","","",)"
                     R"("course=keypad.cnt&lesson=1&lang=eng","","45")"
                     "\r");
    EXPECT_TRUE(au[3].startsWith(R"("A003","Finaltest",)")) << au[3].toStdString();
    EXPECT_EQ(read(QStringLiteral("pad.des")).split('\n')[2], R"("A001","keypad.cnt1","The home keys","")" "\r");
}

TEST_F(AiccExport, TablesQuoteAndFlattenFieldsAndTheDescriptionStaysOneLine)
{
    auto course = load();
    course->Name = QStringLiteral(R"(The "Pro" course, part 1)");
    // Every line break style is present: CR LF, a lone LF and a lone CR. Each becomes one space,
    // so the description cannot open a new section such as "[course]".
    course->Description = QStringLiteral("First line\r\n[course]\nmax_normal=9\rend");
    ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("KEYPAD")), options()), 0);

    const QList<QByteArray> des = read(QStringLiteral("KEYPAD.des")).split('\n');
    // Five rows plus the empty item left after the last CR LF.
    EXPECT_EQ(des.size(), 6);
    // A quote inside a quoted table field is written twice.
    EXPECT_EQ(des[1], R"("B1","keypad.cnt","The ""Pro"" course, part 1","First line [course] max_normal=9 end")"
                      "\r");
    const QByteArray crs = read(QStringLiteral("KEYPAD.crs"));
    EXPECT_EQ(crs.count("[course]"), 2) << "the section and the text inside the description line";
    // 23 is the .crs line count of the plain keypad export, so the multi-line description still
    // takes exactly one line.
    EXPECT_EQ(crs.count("\r\n"), 23);
    EXPECT_TRUE(crs.endsWith("[course_description]\r\nFirst line [course] max_normal=9 end\r\n"));
    // In the .crs key=value lines the quotes of the name stay single.
    EXPECT_TRUE(crs.contains("\r\ncourse_title=The \"Pro\" course, part 1\r\n"));
}

TEST_F(AiccExport, StructureTableHasAsManyFieldsInEveryRow)
{
    struct Case {
        int lessons;
        QByteArray cst;
    };
    // The header has one "member" per lesson. The root row keeps at least its two fields and is
    // padded up to the header width: with 2 lessons it gets one empty field, with 0 none.
    const Case cases[] = {
        {1, crlf({R"("block","member")", R"("root","B1")", R"("B1","A001")"})},
        {2, crlf({R"("block","member","member")", R"("root","B1",)", R"("B1","A001","A002")"})},
        {0, crlf({R"("block")", R"("root","B1")", R"("B1")"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lessons);
        auto course = load();
        // Resizing cuts the loaded chapters down, or removes them all for 0.
        course->Chapters.resize(c.lessons);
        ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("KEYPAD")), options()), 0);
        EXPECT_EQ(read(QStringLiteral("KEYPAD.cst")), c.cst);
        // total_aus follows the lesson count.
        EXPECT_TRUE(read(QStringLiteral("KEYPAD.crs")).contains("\r\ntotal_aus=" + QByteArray::number(c.lessons) + "\r\n"));
    }
}

TEST_F(AiccExport, CourseNumberFromTheBytesOfTheIdOrThePolicyLists)
{
    // Sums worked out by hand; 'd' is 100, 'z' 122.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("KEYPAD"), policy()), "0638");
    // The bytes are lowercased before summing: "A" counts as 97, and "KEYPAD" gives 638 as
    // "keypad" does. Sums under 10000 are zero-padded to four digits.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("A"), policy()), "0097");
    // 99 × 100 = 9900.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("D").repeated(99), policy()), "9900");
    // Sums of 10000 or more lose 9000, so 10000 becomes 1000 and 10100 below becomes 1100.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("D").repeated(100), policy()), "1000");    // 10000 - 9000
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("D").repeated(101), policy()), "1100");
    // Only the first 255 bytes are summed: 255 × 122 = 31110, and 31110 − 9000 = 22110, which has
    // five digits.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("Z").repeated(300), policy()), "22110");   // 255 bytes: 31110 - 9000
    EXPECT_EQ(AiccCourseNumber(QString::fromUtf8("\xC3\x89T\xC3\x89"), policy()), "0582");   // é (E9) t é: 233 + 116 + 233

    // A NexlanIDnn list maps the id to the number nn. Matching ignores case and looks for the id
    // inside each listed word. An empty list matches nothing.
    usePolicy("NexlanID10=\r\nNexlanID15=english,Keypad,deutsch\r\nNexlanID20=KEYPAD\r\nNexlanID60=typing\r\n");
    // Both lists 15 and 20 contain KEYPAD; the lower number is checked first.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("KEYPAD"), policy()), "0015");   // 15 is read before 20
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("PING"), policy()), "0060");     // inside "typing"
    // No list contains it, so the byte sum is used as before.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("FRENCH"), policy()), "0630");   // 102 + 114 + 101 + 110 + 99 + 104; listed nowhere
    usePolicy("NexlanID10=keypad\r\nNexlanID15=keypad\r\n");
    // When two lists name the same course, the lower number wins.
    EXPECT_EQ(AiccCourseNumber(QStringLiteral("KEYPAD"), policy()), "0010");
}

TEST_F(AiccExport, LanguageCodes)
{
    // Codes without a mapping come back lowercased, e.g. "Dan" gives "dan", and the empty code
    // gives "uk".
    const std::pair<const char*, const char*> cases[] = {
        {"ENG", "uk"}, {"eng", "uk"}, {"FR", "fr"}, {"SPA", "es"}, {"GER", "de"}, {"NE", "nl"},
        {"FIN", "fin"}, {"SWE", "se"}, {"", "uk"}, {"ITA", "ita"}, {"Dan", "dan"},
    };
    for (const auto& [lang, code] : cases)
        EXPECT_EQ(AiccLanguageCode(QString::fromLatin1(lang)), QString::fromLatin1(code)) << lang;
}

TEST_F(AiccExport, RelativeWindowsNamesLandBesideTheProgramFolderIgnoringCase)
{
    // The program folder sits two levels below the test folder, so "..\..\" from it reaches the
    // test folder itself.
    QDir(env.dir.path()).mkpath(QStringLiteral("Korvala/bin"));
    QDir(env.dir.path()).mkpath(QStringLiteral("AICC"));
    QDir(env.dir.path()).mkpath(QStringLiteral("AppData/Courses"));
    auto course = load();
    // The Nexlan mode is on, so the companion files are written next to each set as well.
    AiccExportOptions o = options(true);
    o.programFolder = env.dir.file(QStringLiteral("Korvala/bin"));
    // Backslashes are treated as separators, and "aicc" resolves to the existing "AICC" folder
    // despite the different case.
    ASSERT_EQ(SaveAICCFile(*course, QStringLiteral("..\\..\\aicc\\KEYPAD"), o), 0);
    ASSERT_EQ(SaveAICCFile(*course, QStringLiteral("..\\..\\appdata\\courses\\KEYPAD"), o), 0);
    for (const char* name : {"AICC/KEYPAD.crs", "AICC/KEYPAD.des", "AppData/Courses/KEYPAD.au",
                             "AppData/Courses/KEYPAD.1.def", "AppData/Courses/KEYPAD.2.def"})
        EXPECT_TRUE(env.dir.exists(QString::fromLatin1(name))) << name;
    // No second folder in lower case was made next to "AICC".
    EXPECT_FALSE(QDir(env.dir.file(QStringLiteral("aicc"))).exists());
    // The resolved base path uses the folder name as it exists on disk.
    EXPECT_EQ(AiccBasePath(QStringLiteral("..\\..\\aicc\\KEYPAD"), o.programFolder), env.dir.file("AICC/KEYPAD"));
}

TEST_F(AiccExport, NexlanCompanionsAreMadeOnceAndNeverRewritten)
{
    auto course = load();
    // The keyboardlayout policy goes into the .1.def companion.
    usePolicy("keyboardlayout=numpad.kbd\r\n");
    ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("KEYPAD")), options(true)), 0);
    const QByteArray header = "####empty file created by Coursewright. Editor will not overwrite/maintain this file ####";
    const QByteArray base = crlf({header, "defaultwizard=keypad", "*.vcb=animals,cars"});
    const QByteArray def1 = crlf({header, "keyboardlayout=numpad.kbd"});
    // The second lesson's .def gets this fixed block of defaults, and no second .base is written.
    const QByteArray def2 = crlf({"InformationMsg=", "Time=5", "PassLimit=0", "DisableBackspace=false",
                                  "DisableNextUntilTestCompleted=false", "Accuracy=0", "TestID="});
    EXPECT_EQ(read(QStringLiteral("KEYPAD.1.base")), base);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.1.def")), def1);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.2.def")), def2);
    EXPECT_FALSE(env.dir.exists(QStringLiteral("KEYPAD.2.base")));

    // Put the companions in the past, and let an administrator edit one.
    const QDateTime past(QDate(2021, 3, 4), QTime(5, 6, 7));
    const QByteArray edited = crlf({"defaultwizard=other"});
    // An administrator's edit stands in for a hand-maintained companion; only the first .base is
    // changed.
    env.dir.write(QStringLiteral("KEYPAD.1.base"), edited);
    for (const char* name : {"KEYPAD.1.base", "KEYPAD.1.def", "KEYPAD.2.def", "KEYPAD.crs"}) {
        QFile file(env.dir.file(QString::fromLatin1(name)));
        // The file is opened for writing because setting its time needs an open handle.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // The wizard name and the layout both change, so any rewrite of a companion would show in its
    // bytes.
    course->vWizardName = QStringLiteral("changed");
    usePolicy("keyboardlayout=qwerty.kbd\r\n");
    ASSERT_EQ(SaveAICCFile(*course, env.dir.file(QStringLiteral("KEYPAD")), options(true)), 0);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.1.base")), edited);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.1.def")), def1);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.2.def")), def2);
    // Unchanged times show the files were not even rewritten with the same bytes.
    for (const char* name : {"KEYPAD.1.base", "KEYPAD.1.def", "KEYPAD.2.def"})
        EXPECT_EQ(QFileInfo(env.dir.file(QString::fromLatin1(name))).lastModified(), past) << name;
    // The set itself is written again.
    EXPECT_NE(QFileInfo(env.dir.file(QStringLiteral("KEYPAD.crs"))).lastModified(), past);
}

TEST_F(AiccExport, NexlanCompanionsRespectNamesInOtherCaseAndLinks)
{
    QDir(env.dir.path()).mkdir(QStringLiteral("elsewhere"));
    // An existing companion in another case counts as present.
    env.dir.write(QStringLiteral("KEYPAD.1.BASE"), "mine\r\n");
    // A dangling link: creating through it would make a file elsewhere.
    ASSERT_TRUE(QFile::link(env.dir.file(QStringLiteral("elsewhere/target")), env.dir.file(QStringLiteral("KEYPAD.2.def"))));
    // Zero means success, even though one companion was left alone and another already existed as
    // a link.
    EXPECT_EQ(CreateNexlanCompanions(env.dir.file(QStringLiteral("KEYPAD")), QStringLiteral("w"), QStringLiteral("k")), 0);
    EXPECT_EQ(read(QStringLiteral("KEYPAD.1.BASE")), "mine\r\n");
    // No lower-case twin is created beside the existing upper-case file.
    EXPECT_FALSE(env.dir.exists(QStringLiteral("KEYPAD.1.base")));
    EXPECT_FALSE(env.dir.exists(QStringLiteral("elsewhere/target")));
    // The companion that was truly missing is still created.
    EXPECT_TRUE(env.dir.exists(QStringLiteral("KEYPAD.1.def")));
}

TEST_F(AiccExport, FirstFileThatCannotBeWrittenEndsTheExportAndIsReported)
{
    auto course = load();
    // A folder where the structure table should go: it cannot be replaced.
    QDir(env.dir.path()).mkpath(QStringLiteral("KEYPAD.cst"));
    // Files are written in order .crs, .cst, .au, .des, and then the companions, and the first
    // failure stops the rest.
    const int status = SaveAICCFile(*course, env.dir.file(QStringLiteral("KEYPAD")), options(true));
    EXPECT_LT(status, 0);
    // The .crs comes before the .cst, so it is left behind.
    EXPECT_TRUE(env.dir.exists(QStringLiteral("KEYPAD.crs")));
    EXPECT_FALSE(env.dir.exists(QStringLiteral("KEYPAD.au")));
    EXPECT_FALSE(env.dir.exists(QStringLiteral("KEYPAD.des")));
    EXPECT_FALSE(env.dir.exists(QStringLiteral("KEYPAD.1.base")));

    // A companion that cannot be created is reported, not passed over.
    EXPECT_LT(CreateNexlanCompanions(env.dir.file(QStringLiteral("missing/KEYPAD")), QStringLiteral("w"),
                                     QStringLiteral("k")),
              0);
}

} // namespace
