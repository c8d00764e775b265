// The review database: the editor's build of "<wizard>.hdr" / "<wizard>.wzd"
// from a course's drill texts, and TRevisionBuilder reading it (binary and
// JSON) into words and key sequences.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_model/drill_text.h"
#include "course_model/event_loader.h"
#include "course_model/review_build.h"
#include "course_model/revision_builder.h"
#include "course_test_env.h"
#include "platform/random.h"
#include "support/copy_tree.h"
#include "support/golden.h"
#include "typing_data/keydata_ext.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

// --- file bytes written out by hand ----------------------------------------

QByteArray int16(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

QByteArray headerRecord(int key, int level, int type, int first, int count)
{
    return int16(key) + int16(level) + int16(type) + int16(first) + int16(count);
}

// A length byte, the characters, zeros up to 25 bytes.
QByteArray wordRecord(const QByteArray& word)
{
    QByteArray b(25, '\0');
    b[0] = char(word.size());
    for (int i = 0; i < word.size(); ++i)
        b[1 + i] = word[i];
    return b;
}

QByteArray wordRecords(const QList<QByteArray>& words)
{
    QByteArray out;
    for (const QByteArray& w : words)
        out += wordRecord(w);
    return out;
}

// One lesson introducing "asdf", one exercise with one word drill.
QByteArray fixtureCourse(const QByteArray& wizardLine, const QByteArray& words)
{
    return "$description=Review fixture\r\n"
           "contents name=Review fixture\r\n"
           + wizardLine
           + "\r\n"
             "\r\n"
             "begin chapter\r\n"
             " chapter name=1;Home keys\r\n"
             " new keys=asdf\r\n"
             " begin exercise\r\n"
             "   type=Words\r\n"
             "   duration=3\r\n"
             "    EVENT=WORD2;2;"
           + words
           + ";SPACE\r\n"
             " end exercise\r\n"
             "end chapter\r\n";
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSet<QString> setOf(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

QString sampleInstall() { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install"); }

} // namespace

// The fixture's words "sad fads dads salsa fasda" give, for the new keys
// a, s, d, f in order (level 1, all new, threshold 2 then 1, up to 10 words):
//   a: all four words of 4+ letters; scores dads 2, fads 2, fasda 5, salsa 5,
//      each a new maximum -> salsa fasda fads dads (first word 0, 4 words)
//   s: dads 4, fads 4 (front), fasda 3 (appended), salsa 12+4 (front)
//      -> salsa fads dads fasda (4, 4)
//   d: dads 12+3 (front), fads 3, fasda 4 (appended) -> dads fads fasda (8, 3)
//   f: fads 12+1, fasda 12+1 (front) -> fasda fads (11, 2)
// "sad" is too short. 13 words, 4 header records.
TEST(ReviewBuild, FixtureCourseGivesTheDerivedFiles)
{
    coursetest::CourseTestEnv env;
    const QByteArray course = fixtureCourse("wizardname=W", "sad fads dads salsa fasda");
    const QString file = env.dir.write(QStringLiteral("w.cnt"), course);

    const ReviewBuildResult result = GenerateWizardDatabase(file, env.ws.learnerView());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_FALSE(result.wizardAssigned);
    EXPECT_EQ(result.wizardName, "W");

    const QByteArray headers = headerRecord('a', 1, 1, 0, 4) + headerRecord('s', 1, 1, 4, 4)
                               + headerRecord('d', 1, 1, 8, 3) + headerRecord('f', 1, 1, 11, 2);
    const QByteArray words = wordRecords({"salsa", "fasda", "fads", "dads", "salsa", "fads", "dads", "fasda", "dads",
                                          "fads", "fasda", "fasda", "fads"});
    const QByteArray hdr = fileBytes(env.dir.file(QStringLiteral("W.hdr")));
    const QByteArray wzd = fileBytes(env.dir.file(QStringLiteral("W.wzd")));
    EXPECT_EQ(hdr.size(), 40);
    EXPECT_EQ(wzd.size(), 13 * 25);
    EXPECT_EQ(hdr, headers);
    EXPECT_EQ(wzd, words);
    EXPECT_EQ(fileBytes(file), course);

    ASSERT_TRUE(GenerateWizardDatabase(file, env.ws.learnerView()).ok);
    EXPECT_EQ(fileBytes(env.dir.file(QStringLiteral("W.hdr"))), headers);
    EXPECT_EQ(fileBytes(env.dir.file(QStringLiteral("W.wzd"))), words);
    EXPECT_EQ(fileBytes(file), course);
}

TEST(ReviewBuild, WizardNameIsComparedIgnoringCase)
{
    coursetest::CourseTestEnv env;
    const QByteArray course = fixtureCourse("wizardname=english", "fads");
    const QString file = env.dir.write(QStringLiteral("english.cnt"), course);
    const ReviewBuildResult result = GenerateWizardDatabase(file, env.ws.learnerView());
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.wizardAssigned);
    EXPECT_EQ(fileBytes(file), course);
    EXPECT_TRUE(QFile::exists(env.dir.file(QStringLiteral("english.hdr"))));
    EXPECT_FALSE(QDir(env.dir.path()).entryList().contains(QStringLiteral("ENGLISH.hdr")));
}

TEST(ReviewBuild, ACourseWithoutTheNameGetsItsIdAndIsWrittenBack)
{
    coursetest::CourseTestEnv env;
    const QString file = env.dir.write(QStringLiteral("mine.cnt"), fixtureCourse("wizardname=other", "fads"));
    const ReviewBuildResult result = GenerateWizardDatabase(file, env.ws.learnerView());
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.wizardAssigned);
    EXPECT_EQ(result.wizardName, "MINE");
    EXPECT_TRUE(fileBytes(file).contains("wizardname=MINE"));
    EXPECT_EQ(fileBytes(env.dir.file(QStringLiteral("MINE.wzd"))), wordRecords({"fads", "fads", "fads", "fads"}));
}

// Words are measured after punctuation and digits are taken out, and what is
// left empty is no word at all.
TEST(ReviewBuild, WordLengthIsTestedAfterFiltering)
{
    coursetest::CourseTestEnv env;
    const QString file = env.dir.write(QStringLiteral("w.cnt"),
                                       fixtureCourse("wizardname=W", "sad. 2026 sa2d d$LOOP$ads fa,ds"));
    ASSERT_TRUE(GenerateWizardDatabase(file, env.ws.learnerView()).ok);
    // "sad." and "sa2d" are "sad" (3); "d$LOOP$ads" is "dads"; "fa,ds" is "fads".
    const QByteArray hdr = fileBytes(env.dir.file(QStringLiteral("W.hdr")));
    EXPECT_EQ(hdr, headerRecord('a', 1, 1, 0, 2) + headerRecord('s', 1, 1, 2, 2) + headerRecord('d', 1, 1, 4, 2)
                       + headerRecord('f', 1, 1, 6, 1));
    EXPECT_EQ(fileBytes(env.dir.file(QStringLiteral("W.wzd"))),
              wordRecords({"fads", "dads", "fads", "dads", "dads", "fads", "fads"}));
}

// A pair is replaced whole or not at all.
TEST(ReviewBuild, AFailedWriteIsReportedAndKeepsTheOldPair)
{
    struct Case {
        const char* blocked;   // made a folder (with a file in it) so it cannot be replaced
    };
    for (const Case c : {Case{"W.hdr"}, Case{"W.wzd"}}) {
        coursetest::CourseTestEnv env;
        const QString file = env.dir.write(QStringLiteral("w.cnt"), fixtureCourse("wizardname=W", "fads"));
        const QByteArray oldWords = wordRecord("old");
        const QString other = QString::fromLatin1(c.blocked) == QLatin1String("W.hdr") ? QStringLiteral("W.wzd")
                                                                                        : QStringLiteral("W.hdr");
        env.dir.write(other, oldWords);
        env.dir.write(QString::fromLatin1(c.blocked) + QStringLiteral("/keep"), "x");
        const ReviewBuildResult result = GenerateWizardDatabase(file, env.ws.learnerView());
        EXPECT_FALSE(result.ok) << c.blocked;
        EXPECT_FALSE(result.message.isEmpty()) << c.blocked;
        EXPECT_EQ(fileBytes(env.dir.file(other)), oldWords) << c.blocked;
    }
}

TEST(ReviewBuild, RankWordsTable)
{
    const QStringList fixture = {QStringLiteral("dads"), QStringLiteral("fads"), QStringLiteral("fasda"),
                                 QStringLiteral("salsa")};
    struct Case {
        int threshold;
        char key;
        QStringList expected;
    };
    const Case cases[] = {
        {2, 's', {"salsa", "fads", "dads", "fasda"}},
        {5, 's', {"salsa", "fads", "dads"}},   // fasda scores 3: below the maximum and the threshold
        {5, 'a', {"salsa", "fasda", "fads", "dads"}},
        // dads scores 0, which ties the starting maximum; salsa's 0 is then
        // below the maximum and not above the threshold.
        {1, 'f', {"fasda", "fads", "dads"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankWords(fixture, c.threshold, QChar(c.key)), c.expected) << c.key << c.threshold;
}

// --- reading --------------------------------------------------------------

namespace {

struct ReaderFixture {
    coursetest::CourseTestEnv env{false};
    platform::SeededRandom random{7};

    ReviewContext context(const QString& wizard = QStringLiteral("W"))
    {
        ReviewContext c;
        c.courseFolder = env.dir.path();
        c.wizardName = wizard;
        c.random = &random;
        return c;
    }
    QStringList words(const QString& keys, int level, int perRecord, const QString& wizard = QStringLiteral("W"))
    {
        TRevisionBuilder builder(context(wizard));
        builder.GetWords(keys, level, perRecord);
        return builder.DataLines;
    }
};

} // namespace

TEST(ReviewRead, BinaryRecordsByKeyLevelAndType)
{
    ReaderFixture f;
    f.env.dir.write(QStringLiteral("W.wzd"), wordRecords({"alpha", "apple", "sister", "aloud", "typeb"}));
    f.env.dir.write(QStringLiteral("W.hdr"), headerRecord('a', 1, 1, 0, 2) + headerRecord('s', 1, 1, 2, 1)
                                                 + headerRecord('a', 3, 1, 3, 1) + headerRecord('a', 1, 2, 4, 1));
    EXPECT_EQ(setOf(f.words(QStringLiteral("a"), 1, 10)), (QSet<QString>{"alpha", "apple"}));
    EXPECT_EQ(setOf(f.words(QStringLiteral("as"), 3, 10)), (QSet<QString>{"alpha", "apple", "sister", "aloud"}));
    EXPECT_EQ(f.words(QStringLiteral("a"), 1, 1).size(), 1);
    // A capital asks for the same key's words.
    EXPECT_EQ(f.words(QStringLiteral("S"), 1, 10).join(u',').toLower(), "sister");
}

// Header records are not trusted: none may index outside the word file, and
// only the first 2999 are read.
TEST(ReviewRead, CraftedHeadersGiveNoWordsAndNoCrash)
{
    ReaderFixture f;
    f.env.dir.write(QStringLiteral("W.wzd"), wordRecords({"good", "negative", "huge", "late"}));
    QByteArray headers = headerRecord('a', 1, 1, 0, 1)          // good
                         + headerRecord('a', 1, 1, -3, 1)       // negative index
                         + headerRecord('a', 1, 1, 1, -1)       // negative count
                         + headerRecord('a', 1, 1, 2, 30000);   // count far past the file
    while (headers.size() < 2999 * 10)
        headers += headerRecord('z', 1, 1, 0, 1);
    headers += headerRecord('a', 1, 1, 3, 1);   // record 3000: never read
    f.env.dir.write(QStringLiteral("W.hdr"), headers);
    EXPECT_EQ(f.words(QStringLiteral("a"), 1, 10), QStringList{"good"});
    // A key above the signed 16-bit range is still a key.
    f.env.dir.write(QStringLiteral("W.hdr"), headerRecord(0xE9, 1, 1, 1, 1) + headerRecord(0x8001, 1, 1, 0, 1));
    EXPECT_EQ(f.words(QString(QChar(0x8001)), 1, 10), QStringList{"good"});
}

// Databases made to keep a drill from starting: every request looks at a
// bounded number of words per key, whatever the files say.
TEST(ReviewRead, HugeDatabasesAreReadWithinTheCandidateCap)
{
    ReaderFixture f;
    // 300 header records, each naming all 32,767 words of the word file.
    QStringList all;
    for (int i = 0; i < 32767; ++i)
        all << QStringLiteral("a%1").arg(i, 5, 10, QLatin1Char('0'));
    QList<QByteArray> words;
    for (const QString& w : std::as_const(all))
        words << w.toLatin1();
    f.env.dir.write(QStringLiteral("W.wzd"), wordRecords(words));
    QByteArray headers;
    for (int r = 0; r < 300; ++r)
        headers += headerRecord('a', 1, 1, 0, 32767);
    f.env.dir.write(QStringLiteral("W.hdr"), headers);
    {
        TRevisionBuilder builder(f.context());
        EXPECT_EQ(builder.GetWords(QStringLiteral("as"), 1, 6), 6);
        EXPECT_LE(builder.candidatesRead(), 2 * TRevisionBuilder::kMaxCandidatesPerKey);
        for (const QString& w : std::as_const(builder.DataLines))
            EXPECT_TRUE(w.startsWith(u'a') && w.size() == 6) << w.toStdString();
        // With an initial every record counts, and the cap still holds.
        EXPECT_EQ(builder.GetWordsV7(QStringLiteral("A"), 1, 30), 1);
        EXPECT_LE(builder.candidatesRead(), TRevisionBuilder::kMaxCandidatesPerKey);
    }

    // 600,000 items of one letter in one entry (3.6 MB).
    QByteArray json = R"({"entries": [{"letter": "a", "level": 1, "type": 1, "items": [)";
    for (int i = 0; i < 600000; ++i)
        json += i == 0 ? "\"a\"" : ",\"a\"";
    json += "]}]}";
    f.env.dir.write(QStringLiteral("W.wzdj"), json);
    TRevisionBuilder builder(f.context());
    EXPECT_EQ(builder.GetWords(QStringLiteral("a"), 1, 6), 1);   // the one word, once
    EXPECT_EQ(builder.DataLines, QStringList{QStringLiteral("a")});
    EXPECT_LE(builder.candidatesRead(), TRevisionBuilder::kMaxCandidatesPerKey);
}

TEST(ReviewRead, JsonBesideTheWordFileWins)
{
    ReaderFixture f;
    f.env.dir.write(QStringLiteral("W.wzd"), wordRecords({"binary"}));
    f.env.dir.write(QStringLiteral("W.hdr"), headerRecord('a', 1, 1, 0, 1));
    f.env.dir.write(QStringLiteral("W.wzdj"), R"({"entries": [
        {"letter": "a", "level": 1, "type": 1, "items": ["  json ", "", "anna"]},
        {"letter": "a", "level": 5, "type": 1, "items": ["toohigh"]},
        {"letter": "a", "level": "1", "type": 1, "items": ["levelastext"]},
        {"letter": "a", "level": 1, "type": 1, "items": "notanarray"},
        {"letter": "a", "level": 1, "type": 1, "items": [3, {"x": 1}, "kept"]},
        {"letter": "s", "level": 1, "type": 1, "items": ["sofa"]},
        "notanobject"]})");
    EXPECT_EQ(setOf(f.words(QStringLiteral("a"), 1, 10)), (QSet<QString>{"json", "anna", "kept"}));
    f.env.dir.write(QStringLiteral("W.wzdj"), "{ this is not json");
    EXPECT_TRUE(f.words(QStringLiteral("a"), 1, 10).isEmpty());
    // Valid, but larger than any database the builder could have made.
    const QByteArray valid = R"({"entries": [{"letter": "a", "level": 1, "type": 1, "items": ["huge"]}]})";
    f.env.dir.write(QStringLiteral("W.wzdj"), valid + QByteArray(TRevisionBuilder::kMaxJsonBytes, ' '));
    EXPECT_TRUE(f.words(QStringLiteral("a"), 1, 10).isEmpty());
    f.env.dir.write(QStringLiteral("W.wzdj"), valid);
    EXPECT_EQ(f.words(QStringLiteral("a"), 1, 10), QStringList{"huge"});
}

// The course's own database, else the default one, but always as a pair;
// names from settings stay inside the course folder.
TEST(ReviewRead, DatabaseNamesResolveToWholePairsInTheCourseFolder)
{
    ReaderFixture f;
    f.env.dir.write(QStringLiteral("W.hdr"), headerRecord('a', 1, 1, 0, 1));   // no W.wzd beside it
    f.env.dir.write(QStringLiteral("D.hdr"), headerRecord('a', 1, 1, 0, 1));
    f.env.dir.write(QStringLiteral("D.wzd"), wordRecords({"default"}));
    ReviewContext context = f.context();
    context.policyDefaultWizard = QStringLiteral("D");
    TRevisionBuilder builder(context);
    EXPECT_EQ(builder.GetWords(QStringLiteral("a"), 1, 5), 1);
    EXPECT_EQ(builder.DataLines, QStringList{"default"});
    EXPECT_EQ(builder.HeaderFile, "D.hdr");
    EXPECT_EQ(builder.DataFile, "D.wzd");

    // Without a wizard name: the user's default only when its files exist,
    // and never a path.
    testsupport::TempDir outside;
    outside.write(QStringLiteral("X.hdr"), headerRecord('a', 1, 1, 0, 1));
    outside.write(QStringLiteral("X.wzd"), wordRecords({"escaped"}));
    for (const QString& name : {QStringLiteral("../X"), outside.file(QStringLiteral("X")), QStringLiteral("nothere")}) {
        ReviewContext c = f.context(QString());
        c.userDefaultWizard = name;
        c.policyDefaultWizard = QStringLiteral("D");
        TRevisionBuilder b(c);
        b.GetWords(QStringLiteral("a"), 1, 5);
        EXPECT_EQ(b.DataLines, QStringList{"default"}) << name.toStdString();
        TRevisionBuilder external(f.context(QString()));
        external.usedExternalWizard = name;
        external.GetWords(QStringLiteral("a"), 1, 5);
        EXPECT_TRUE(external.DataLines.isEmpty()) << name.toStdString();
    }
}

TEST(ReviewRead, TypeableOnTheLayoutWithAccents)
{
    struct Case {
        const char16_t* word;
        const char16_t* keys;
        bool typeable;
    };
    const Case cases[] = {
        {u"cafe", u"acef", true},
        {u"café", u"acef", false},
        {u"café", u"acef´", true},     // é from the accent key and e
        {u"ça", u"a¸c", true},
        {u"Ça", u"a¸c", false},        // the base letter C is not there
        {u"", u"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeableOn(QString::fromUtf16(c.word), QString::fromUtf16(c.keys)), c.typeable)
            << QString::fromUtf16(c.word).toStdString();
}

TEST(ReviewRead, WordsV7TripleEachWordAndCycleTheMarks)
{
    ReaderFixture f;
    f.env.dir.write(QStringLiteral("W.wzd"), wordRecords({"sofa", "salt"}));
    f.env.dir.write(QStringLiteral("W.hdr"), headerRecord('s', 1, 1, 0, 1) + headerRecord('a', 1, 1, 1, 1));
    TRevisionBuilder builder(f.context());
    // No marks among the keys: nothing to cycle through, and no mark added.
    EXPECT_EQ(builder.GetWordsV7(QStringLiteral("sa"), 1, 3), 2);
    EXPECT_EQ(builder.DataLines, (QStringList{"sofa sofa sofa\r\n", "salt salt salt\r\n"}));
    EXPECT_EQ(builder.GetWordsV7(QStringLiteral("s?a!"), 1, 3), 2);
    EXPECT_EQ(builder.DataLines, (QStringList{"sofa? sofa? sofa?\r\n", "salt! salt! salt!\r\n"}));
}

// --- key sequences ----------------------------------------------------------

TEST(ReviewKeySequence, SixteenGroupsOverTheBaseSequence)
{
    ReaderFixture f;
    typing_data::TKeyDataExt layout;
    ASSERT_EQ(layout.LoadFromFile(sampleInstall() + QStringLiteral("/keyboards/qwerty.kbd")), 1);
    ReviewContext context = f.context();
    context.layout = &layout;
    TRevisionBuilder builder(context);
    EXPECT_EQ(builder.GetKeySequence(QStringLiteral("ab"), 1, 8, false), 1);
    const QStringList groups = builder.DataLines.value(0).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(groups.size(), 16);
    const QString base = QStringLiteral("aaaabbbbabababab");
    const QString bPartner = QString(layout.HomeRowKey(u'b')).toLower();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(groups[i].size(), 4);
        EXPECT_TRUE(groups[i].contains(base[i])) << groups[i].toStdString();
        if (base[i] == u'b') {
            EXPECT_TRUE(QString(groups[i]).remove(u'b').remove(bPartner[0]).isEmpty()) << groups[i].toStdString();
        }
    }
}

TEST(ReviewKeySequence, EmptyKeysGiveAnEmptyLineAndAnError)
{
    ReaderFixture f;
    TRevisionBuilder builder(f.context());
    EXPECT_EQ(builder.GetKeySequence(QString(), 1, 8, false), 1);
    EXPECT_EQ(builder.DataLines, QStringList{QString()});
    EXPECT_EQ(builder.GetKeySequenceV7(QString(), 1, 8, false), 1);
    EXPECT_EQ(builder.DataLines, QStringList{QString()});
    EXPECT_TRUE(f.env.errorLogText().contains(QStringLiteral("Build: Sequence empty with")));
}

TEST(ReviewKeySequence, WithoutALayoutTheKeyIsItsOwnPartner)
{
    ReaderFixture f;
    TRevisionBuilder builder(f.context());
    builder.GetKeySequence(QStringLiteral("ab"), 1, 8, true);
    // Base sequence aaaabbbbabababab, every group four times its key.
    EXPECT_EQ(builder.DataLines.value(0).remove(u' '),
              QStringLiteral("a").repeated(16) + QStringLiteral("b").repeated(16) + QStringLiteral("aaaabbbb").repeated(4));
    builder.GetKeySequence(QStringLiteral(";"), 1, 4, true);
    EXPECT_EQ(builder.DataLines.value(0), QStringLiteral("%;%;%;%; ").repeated(4));
}

// --- the drills that read the database --------------------------------------

TEST(ReviewDrills, SampleCourseBuilderDrillsLoadTextAfterABuild)
{
    coursetest::CourseTestEnv env;
    ASSERT_TRUE(testsupport::copyTree(sampleInstall(), env.dir.path()));
    auto layout = std::make_unique<typing_data::TKeyDataExt>();
    ASSERT_EQ(layout->LoadFromFile(env.dir.file(QStringLiteral("keyboards/qwerty.kbd"))), 1);
    env.current().keyData = std::move(layout);
    env.user()->KeyData = env.current().keyData.get();
    const QString file = env.dir.file(QStringLiteral("lessons/english.cnt"));
    const QByteArray before = fileBytes(file);

    const ReviewBuildResult result = GenerateWizardDatabase(file, env.ws.learnerView());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_GT(result.words, 20);
    EXPECT_EQ(fileBytes(file), before);

    int status = 0;
    auto course = testsupport::readAsCurrentCourse(env.ws, file, status);
    course->vBookMark.SaveResults = false;
    ASSERT_EQ(status, 0);
    const ReviewContext review =
        reviewContextFor(*course, env.ws.learner, env.ws.settings.PolicySettings.get(), env.texts);
    DrillTextContext context{course->courseFolder(), env.current().keyData.get(), false, false, &review,
                             int(env.user()->KeyLevelList.size())};
    for (const char* source : {"KEYBUILDER:HOMEROW", "WORDBUILDER:etaoinshr"}) {
        QStringList params = eventParamList(QStringLiteral("EVENT=WORD2;2;") + QString::fromLatin1(source));
        const DrillText text = SetEventText(params[3], params, context);
        EXPECT_TRUE(text.present) << source;
        EXPECT_FALSE(text.text.trimmed().isEmpty()) << source;
    }
}
