// Where tests live and how the library lists them: the per-user folder from
// the environment given, the folder for new tests, the three groups in their
// order, the language filter and "hidden", web folders, lookup and deletion.
#include "typing_test/test_folders.h"
#include "typing_test/test_library.h"
#include "typing_test/typing_test.h"

#include "support/platform/fake_web_fetcher.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace typing_test;

namespace {

// The environment holds only the given variables, so results never depend on the test machine's
// own.
QProcessEnvironment environment(const QList<std::pair<QString, QString>>& variables)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    return env;
}

// A definition of "key=value" lines as another program would store it.
void writeTest(const testsupport::TempDir& dir, const QString& relativeBase, const QByteArray& definition)
{
    // The .exi holds the definition and the .exm the text, which starts with a byte-order mark. A
    // test is the pair sharing one base name.
    dir.write(relativeBase + QStringLiteral(".exi"), definition);
    dir.write(relativeBase + QStringLiteral(".exm"), "\xEF\xBB\xBFSome text of the test, long enough.");
}

// Returns the base names in list order, which is the order the library tests check.
QStringList baseNames(const TestLibrary& library)
{
    QStringList names;
    for (const LibraryEntry& e : library.entries())
        names << e.baseName;
    return names;
}

} // namespace

TEST(TestFolders, ThePerUserFolderComesFromTheEnvironmentGiven)
{
    const QString x = QStringLiteral("XDG_DATA_HOME");
    const QString home = QStringLiteral("HOME");
    // An absolute XDG_DATA_HOME is used as the data root, and the application's TestTexts folder
    // goes under it.
    EXPECT_EQ(perUserTestFolder(environment({{x, QStringLiteral("/data/me")}, {home, QStringLiteral("/home/me")}})),
              QStringLiteral("/data/me/Korvala12/TestTexts"));
    // Without XDG_DATA_HOME the root falls back to HOME plus .local/share.
    EXPECT_EQ(perUserTestFolder(environment({{home, QStringLiteral("/home/me")}})),
              QStringLiteral("/home/me/.local/share/Korvala12/TestTexts"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(perUserTestFolder(environment({{x, QStringLiteral("rel/data")}, {home, QStringLiteral("/home/me")}})),
              QStringLiteral("/home/me/.local/share/Korvala12/TestTexts"));
    // With neither variable there is no per-user folder, and the result is empty rather than a
    // guess.
    EXPECT_EQ(perUserTestFolder(environment({})), QString());
}

TEST(TestFolders, NewTestsGoToThePerUserFolderWhenTheCustomFolderIsNotTheUsers)
{
    testsupport::TempDir dir;
    const QString perUser = dir.file(QStringLiteral("user/TestTexts"));
    const QString custom = dir.file(QStringLiteral("install/Texts"));
    ASSERT_TRUE(QDir().mkpath(custom));
    // An existing folder the user can write to is used as it is.
    EXPECT_EQ(newTestFolder(custom, perUser), custom);
    // Missing, but creatable by the user.
    EXPECT_EQ(newTestFolder(dir.file(QStringLiteral("later/Texts")), perUser), dir.file(QStringLiteral("later/Texts")));
    // System install locations, their parent, a web address and the empty string all fall back to
    // the per-user folder. The trailing slash on the first changes nothing.
    for (const QString& packaged : {QStringLiteral("/usr/share/korvala/Texts/"), QStringLiteral("/opt/korvala/Texts"),
                                    QStringLiteral("/usr"), QStringLiteral("http://example.org/tests/"), QString()})
        EXPECT_EQ(newTestFolder(packaged, perUser), perUser) << packaged.toStdString();
}

TEST(TestFolders, AReadOnlyCustomFolderSendsNewTestsToThePerUserFolder)
{
    // The check relies on permission bits, which the superuser ignores.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    testsupport::TempDir dir;
    const QString custom = dir.file(QStringLiteral("Texts"));
    ASSERT_TRUE(QDir().mkpath(custom));
    // With owner read and execute only, nothing can be created inside.
    ASSERT_TRUE(QFile::setPermissions(custom, QFile::ReadOwner | QFile::ExeOwner));
    const QString chosen = newTestFolder(custom, dir.file(QStringLiteral("mine")));
    // Write permission is restored before the assertion, so the temporary folder can still be
    // removed if the check fails.
    QFile::setPermissions(custom, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(chosen, dir.file(QStringLiteral("mine")));
}

TEST(TestFolders, ThePerUserFolderIsCreatedWhenFirstNeeded)
{
    testsupport::TempDir dir;
    // The folder is only computed from the environment, not created.
    const QString folder = perUserTestFolder(environment({{QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data"))}}));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(ensureTestFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A second call on an existing folder still succeeds.
    EXPECT_TRUE(ensureTestFolder(folder));
    // A file in the way.
    EXPECT_FALSE(ensureTestFolder(dir.write(QStringLiteral("plain"), "x")));
    EXPECT_FALSE(ensureTestFolder(QString()));
    EXPECT_EQ(cannotCreateTestFolderMessage(QStringLiteral("/x/TestTexts")),
              QStringLiteral("Unable to create the custom test folder.\n\nExpected location: /x/TestTexts\n\n"
                             "Please check folder permissions and try again."));
}

class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The custom-story folder: built-in tests of two languages and none,
        // a hidden one, and two added ones.
        writeTest(dir, QStringLiteral("Texts/b1"), "Name=Zeta\r\nlanguage=ENG\r\n");
        writeTest(dir, QStringLiteral("Texts/b2"), "Name=Alpha\r\n");
        writeTest(dir, QStringLiteral("Texts/b3"), "Name=Gamma\r\nlanguage=deu\r\n");
        writeTest(dir, QStringLiteral("Texts/b4"), "Name=Hidden one\r\nhidden=1\r\nlanguage=eng\r\n");
        // NameUnicode holds a UTF-8 name that must be shown instead of Name.
        writeTest(dir, QStringLiteral("Texts/a1"),
                  "Name=Plain\r\nNameUnicode=\xC3\x9Cn\xC3\xAF" "code\r\nuserAdded=Import\r\ndateAdded=2026-01-02 10:00:00\r\n");
        writeTest(dir, QStringLiteral("Texts/a2"), "Name=Second added\r\nuserAdded=KVPro\r\ndateAdded=2025-05-05 08:00:00\r\n");
        // Something that is no definition.
        dir.write(QStringLiteral("Texts/readme.txt"), "not a test");
        // The per-user folder.
        writeTest(dir, QStringLiteral("mine/p1"), "Name=March\r\nuserAdded=KVPro\r\ndateAdded=2026-03-01 12:00:00\r\n");
        writeTest(dir, QStringLiteral("mine/p2"), "Name=April\r\nuserAdded=Import\r\ndateAdded=2026-04-01 12:00:00\r\n");
        // p3 is both the newest and hidden, so it appears only when the filter is off.
        writeTest(dir, QStringLiteral("mine/p3"), "Name=May\r\nhidden=1\r\ndateAdded=2026-05-01 12:00:00\r\n");
    }

    // Builds the library over the custom folder Texts and the per-user folder mine. `filter`
    // switches both the language filter and the hiding of hidden tests.
    TestLibrary build(bool filter, const QString& language = QStringLiteral("eng"))
    {
        LibraryOptions options;
        options.languageFilter = filter;
        options.languageCode = language;
        TestLibrary library;
        library.build(dir.file(QStringLiteral("Texts")), dir.file(QStringLiteral("mine")), options);
        return library;
    }

    testsupport::TempDir dir;
};

TEST_F(Library, PerUserNewestFirstThenAddedThenBuiltInByName)
{
    const TestLibrary filtered = build(true);
    // Per-user p2 comes before p1 because their dateAdded puts the newest first. Among the added
    // tests a2 comes before a1, oldest first. Built-in tests sort by display name, so Alpha (b2)
    // precedes Zeta (b1). b3 is German and b4 hidden, so both stay out, and readme.txt has no .exi
    // and never appears.
    EXPECT_EQ(baseNames(filtered), (QStringList{"p2", "p1", "a2", "a1", "b2", "b1"}));
    EXPECT_EQ(filtered.displayNames(), (QStringList{"April", "March", "Second added", QStringLiteral("\u00DCn\u00EFcode"), "Alpha", "Zeta"}));
    // Each entry records the folder it came from: per-user entries come first, built-in ones last.
    EXPECT_EQ(filtered.entries().first().folder, dir.file(QStringLiteral("mine")));
    EXPECT_EQ(filtered.entries().last().folder, dir.file(QStringLiteral("Texts")));

    // Without the filter every language and the hidden tests are listed.
    EXPECT_EQ(baseNames(build(false)), (QStringList{"p3", "p2", "p1", "a2", "a1", "b2", "b3", "b4", "b1"}));
    // Another language: its own built-in tests, and those without a language.
    EXPECT_EQ(baseNames(build(true, QStringLiteral("DEU"))), (QStringList{"p2", "p1", "a2", "a1", "b2", "b3"}));
}

TEST_F(Library, LookupIgnoresLetterCaseAndEntriesHoldTheOpenTest)
{
    const TestLibrary library = build(true);
    // Five entries precede b1 in the filtered order p2, p1, a2, a1, b2, b1, so its index is 5,
    // even when asked for as "B1".
    EXPECT_EQ(library.indexOf(QStringLiteral("B1")), 5);
    // hidden=1 keeps b4 out of the filtered library, so lookup cannot reach it.
    EXPECT_EQ(library.indexOf(QStringLiteral("b4")), -1);   // hidden
    EXPECT_EQ(library.indexOf(QStringLiteral("nothing")), -1);
    const LibraryEntry* entry = library.find(QStringLiteral("a1"));
    ASSERT_NE(entry, nullptr);
    // An entry carries its test already opened, so keys can be read without a second open.
    EXPECT_TRUE(entry->test->isOpen());
    EXPECT_EQ(entry->test->value(QStringLiteral("userAdded")), QStringLiteral("Import"));
    QString error;
    // The text file is the .exm beside the definition, in the folder the entry came from.
    EXPECT_EQ(entry->test->textFileName(&error), dir.file(QStringLiteral("Texts/a1.exm")));
}

TEST_F(Library, RemovingATestDeletesBothFilesAndTheEntry)
{
    TestLibrary library = build(true);
    QString message;
    // Removal takes a list index, so the name is looked up first.
    ASSERT_TRUE(library.remove(library.indexOf(QStringLiteral("p1")), &message)) << message.toStdString();
    EXPECT_EQ(library.indexOf(QStringLiteral("p1")), -1);
    // Six entries minus the removed one leave five.
    EXPECT_EQ(library.size(), 5);
    EXPECT_FALSE(dir.exists(QStringLiteral("mine/p1.exi")));
    EXPECT_FALSE(dir.exists(QStringLiteral("mine/p1.exm")));
    EXPECT_TRUE(dir.exists(QStringLiteral("mine/p2.exm")));
    // An index past the end fails instead of removing anything.
    EXPECT_FALSE(library.remove(99, &message));
}

TEST_F(Library, OneFolderForBothIsListedOnce)
{
    LibraryOptions options;
    options.languageCode = QStringLiteral("ENG");
    TestLibrary library;
    // The same folder given twice, once with a trailing slash, is recognised as one folder and
    // read only once, as the custom folder.
    library.build(dir.file(QStringLiteral("mine")), dir.file(QStringLiteral("mine")) + u'/', options);
    // As tests of the custom-story folder they are the added group: oldest first.
    EXPECT_EQ(baseNames(library), (QStringList{"p1", "p2"}));
    // Two folders that do not exist give an empty library rather than an error, and they replace
    // what the earlier build listed.
    library.build(dir.file(QStringLiteral("none")), dir.file(QStringLiteral("nothing")), options);
    EXPECT_TRUE(library.isEmpty());
}

TEST(TypingTest, WithoutASourcePathItNamesNoFileAndDeletesNothing)
{
    TtypingTest test;
    // Only a base name is set, with no folder.
    test.Filename = QStringLiteral("Text1");
    QString message;
    EXPECT_EQ(test.textFileName(&message), QString());
    EXPECT_EQ(message, QStringLiteral("Cannot get filename: source path not available"));
    EXPECT_FALSE(test.deleteFiles(&message));
    EXPECT_EQ(message, QStringLiteral("Cannot delete: source path not available"));
    // With no folder there is nothing to open.
    EXPECT_FALSE(test.open());
}

TEST(TypingTest, TheUnicodeNameWinsOverTheCodePageName)
{
    testsupport::TempDir dir;
    // A Name without NameUnicode is read in a single-byte code page.
    dir.write(QStringLiteral("t.exi"), "Name=Caf\xE9\r\n");
    // NameUnicode is read as UTF-8 and takes precedence over Name.
    dir.write(QStringLiteral("u.exi"), "Name=Cafe\r\nNameUnicode=Caf\xC3\xA9 \xE2\x82\xAC\r\n");
    TtypingTest t(dir.path(), QStringLiteral("t"));
    TtypingTest u(dir.path(), QStringLiteral("u"));
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(u.open());
    EXPECT_EQ(t.displayName(), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(u.displayName(), QStringLiteral("Caf\u00E9 \u20AC"));
    TtypingTest missing(dir.path(), QStringLiteral("nope"));
    // A missing definition fails to open and leaves an error text.
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.error().isEmpty());
}

TEST(WebLibrary, IsListedAndReadThroughTheWebFetchGiven)
{
    platform::FakeWebFetcher web;
    const QString folder = QStringLiteral("http://tests.example/lib/");
    // The listing has two .exi links, one with an upper-case extension. It also has a
    // parent-folder link, a link to another host and a link to a text file, and only the first two
    // may be taken.
    web.set(folder, 200,
            "<a href=\"w1.exi\">w1</a> <a href='w2.EXI'>w2</a> <a href=\"../evil.exi\">x</a>"
            "<a href=\"http://other.example/x.exi\">y</a> <a href=\"w1.exm\">text</a>");
    web.set(folder + QStringLiteral("w1.exi"), 200, "Name=Web one\r\nlanguage=ENG\r\n");
    // This definition answers with a server error.
    web.set(folder + QStringLiteral("w2.exi"), 500, "Name=Broken\r\n");
    // Names come back without their extension, in link order.
    EXPECT_EQ(listWebFolder(folder, web), (QStringList{"w1", "w2"}));

    testsupport::TempDir dir;
    LibraryOptions options;
    options.languageCode = QStringLiteral("ENG");
    options.web = &web;
    TestLibrary library;
    // With a fetcher given, the web folder is read through it instead of the file system.
    library.build(folder, dir.file(QStringLiteral("mine")), options);
    // w2 answered 500: a test that cannot be read is not listed.
    EXPECT_EQ(baseNames(library), QStringList{"w1"});
    EXPECT_EQ(library.displayNames(), QStringList{"Web one"});
    // The failing definition was still requested before being skipped.
    EXPECT_TRUE(web.requested().contains(folder + QStringLiteral("w2.exi")));
    QString message;
    // A test from the web cannot be deleted, and the message says why.
    EXPECT_FALSE(library.remove(0, &message));
    EXPECT_TRUE(message.contains(QLatin1String("web"))) << message.toStdString();

    // Without web access a web folder lists nothing.
    options.web = nullptr;
    // The same folder without a fetcher cannot be read at all.
    library.build(folder, dir.file(QStringLiteral("mine")), options);
    EXPECT_TRUE(library.isEmpty());
}
