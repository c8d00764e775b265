// Language texts: loading a language, the overlay and the English fallback,
// the table bounds, and what a failed load leaves behind.
#include "platform/services.h"
#include "settings/localize.h"
#include "support/platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using settings::TLocalize;

// What a missing text reads as, pinned here as the user sees it.
const QString kMissing = QStringLiteral("(Localization error - string missing)");

// A language file as the programs store it: one "id=text" per line, CR LF.
QByteArray langFile(std::initializer_list<const char*> lines)
{
    // Every line gets CR LF, the last one included, as the shipped file stores it.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

class LocalizeTest : public ::testing::Test {
protected:
    // Load errors are then recorded by dialogs_, which lets tests check their text and caption.
    LocalizeTest() { services_->dialogs = &dialogs_; }

    void write(const QString& name, const QByteArray& bytes) { dir_.write(name, bytes); }
    TLocalize make() const
    {
        TLocalize texts(dir_.path());
        texts.setProgramFileName(QStringLiteral("/opt/korvala/coursewright"));
        return texts;
    }

    testsupport::TempDir dir_;
    platform::ScriptedDialogs dialogs_;
    // Declared last, services_ is destroyed first, before the dialogs_ object it points to.
    platform::ScopedServices services_;
};

// What one id reads after a load: its text, or std::nullopt for the
// missing-string text.
struct Expect {
    int id;
    // std::nullopt expects the missing-string text, which T returns for ids outside the table. An
    // in-table id with no line reads as an empty string instead.
    std::optional<QString> text;
    // The expected result of isDefined for the id.
    bool defined;
};

struct LoadCase {
    const char* name;
    QByteArray file;        // stored as "language.fin"
    int result;             // of Load(…, Full)
    // The table size after the load, set by the last line's id plus one.
    int maxItems;
    std::vector<Expect> expects;
};

// gtest prints the case name rather than a byte dump of the whole LoadCase.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadTable : public LocalizeTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, ReadsTheTableTheFileDeclares)
{
    const LoadCase& c = GetParam();
    write(QStringLiteral("language.fin"), c.file);
    TLocalize texts = make();
    EXPECT_EQ(texts.Load(QStringLiteral("language.fin"), TLocalize::Full), c.result);
    EXPECT_EQ(texts.maxItems(), c.maxItems);
    for (const Expect& e : c.expects) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(texts.T(e.id), e.text.value_or(kMissing));
        EXPECT_EQ(texts.isDefined(e.id), e.defined);
    }
    // None of these files raises a dialog, including the two whose Load result is -1.
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTable,
    ::testing::Values(
        LoadCase{"LastIdSizesTheTable",
                 langFile({"0=FIN", "1=Korvala", "1200=Viimeinen"}),
                 0, 1201,
                 {{1201, std::nullopt, false}, {5, QString(), false}, {1200, QStringLiteral("Viimeinen"), true}}},
        LoadCase{"EscapesBecomeCarriageReturnAndSpace",
                 langFile({"0=FIN", "7=a\\nb\\+c\\x", "8=\\+lead", "9=trail\\+"}),
                 0, 10,
                 {{7, QStringLiteral("a\rb c\\x"), true}, {8, QStringLiteral(" lead"), true},
                  {9, QStringLiteral("trail "), true}}},
        LoadCase{"CommentsAndLinesWithoutNumericIdAreSkipped",
                 langFile({"// 3=comment", "/3=also", "", "x=nope", "-2=neg", "4 =four", "4b=no", "5=five=5", "0=FIN",
                           "6="}),
                 0, 7,
                 {{3, QString(), false}, {4, QStringLiteral("four"), true}, {5, QStringLiteral("five=5"), true},
                  {6, QString(), true}}},
        LoadCase{"EmptyLastLineUsesTheOneBefore",
                 QByteArray("0=FIN\r\n1=a\r\n9=z\r\n\r\n"),
                 0, 10,
                 {{9, QStringLiteral("z"), true}}},
        LoadCase{"IdsAboveTheDeclaredSizeAreIgnored",
                 langFile({"0=FIN", "500=beyond", "70000=far beyond", "10=ten"}),
                 0, 11,
                 {{10, QStringLiteral("ten"), true}, {500, std::nullopt, false}}},
        LoadCase{"HugeLastIdIsCapped",
                 langFile({"0=FIN", "65535=top", "70000=beyond", "99999999999=last"}),
                 0, TLocalize::kMaxItems,
                 {{65535, QStringLiteral("top"), true}, {65536, std::nullopt, false}}},
        LoadCase{"LongTextIsCut",
                 langFile({"0=FIN", (std::string("1=") + std::string(12000, 'x')).c_str()}),
                 0, 2,
                 {{1, QString(TLocalize::kMaxTextLength, u'x'), true}}},
        LoadCase{"TextZeroNamingAnotherCodeReportsNotLoaded",
                 langFile({"0=ENG", "1=Korvala"}),
                 -1, 2,
                 {{1, QStringLiteral("Korvala"), true}}},
        LoadCase{"EmptyTextZeroNeverMatchesTheFileName",
                 langFile({"0=", "1=Korvala"}),
                 -1, 2,
                 {{0, QString(), true}, {1, QStringLiteral("Korvala"), true}}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Malformed or missing files: a message, -1, and the table of the previous load intact.
struct FailureCase {
    const char* name;
    std::optional<QByteArray> file;   // nullopt: the file is missing
    QString message;
    bool fullLoadOnly = false;        // the fallback load tolerates it
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedReload : public LocalizeTest, public ::testing::WithParamInterface<FailureCase> {};

// A good table is loaded first. Each failing load must leave its size and texts as they were,
// record the message, and show it exactly once.
TEST_P(FailedReload, KeepsThePreviousTable)
{
    const FailureCase& c = GetParam();
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=Korvala", "2=kaksi"}));
    if (c.file)
        write(QStringLiteral("broken.fin"), *c.file);
    TLocalize texts = make();
    ASSERT_EQ(texts.Load(QStringLiteral("language.fin"), TLocalize::Full), 0);

    for (int mode : {TLocalize::Full, TLocalize::FillUndefined}) {
        // Only the Duplicate case skips the FillUndefined pass.
        if (mode != TLocalize::Full && c.fullLoadOnly)
            continue;
        // Clearing makes each mode's dialog count start at zero.
        dialogs_.clear();
        EXPECT_EQ(texts.Load(QStringLiteral("broken.fin"), mode), -1);
        EXPECT_EQ(texts.maxItems(), 3);
        EXPECT_EQ(texts.T(2), QStringLiteral("kaksi"));
        EXPECT_EQ(texts.lastError(), c.message);
        ASSERT_EQ(dialogs_.shown().size(), 1);
        EXPECT_EQ(dialogs_.shown().first().text, c.message);
        EXPECT_EQ(dialogs_.shown().first().caption, QStringLiteral("/opt/korvala/coursewright"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedReload,
    ::testing::Values(
        FailureCase{"Missing", std::nullopt, QStringLiteral("broken.fin not found")},
        FailureCase{"Duplicate", langFile({"0=FIN", "3=a", "3=b", "4=x"}),
                    QStringLiteral("Duplicate string resource with id #3 in broken.fin"), true},
        FailureCase{"LastLineNotAnId", langFile({"0=FIN", "1=a", "// end"}),
                    QStringLiteral("The last rows of the string resource file not valid in broken.fin")},
        FailureCase{"LastIdBelowOne", langFile({"0=FIN"}),
                    QStringLiteral("The last rows of the string resource file not valid in broken.fin")},
        FailureCase{"Empty", QByteArray(),
                    QStringLiteral("The last rows of the string resource file not valid in broken.fin")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(LocalizeTest, DuplicateInTheFallbackFileIsNotAnError)
{
    // Only a full load insists on unique ids; the fallback keeps the first text.
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=yksi", "3="}));
    write(QStringLiteral("language.eng"), langFile({"0=ENG", "2=two", "2=second two", "3=three"}));
    TLocalize texts = make();
    texts.Load(QStringLiteral("language.fin"), TLocalize::Full);
    // The fallback load returns -1 here yet records no error, and keeps the first of the duplicate
    // texts for id 2.
    EXPECT_EQ(texts.Load(QStringLiteral("language.eng"), TLocalize::FillUndefined), -1);
    EXPECT_EQ(texts.T(2), QStringLiteral("two"));
    EXPECT_TRUE(texts.lastError().isEmpty());
}

TEST_F(LocalizeTest, OverlayReplacesAndItsLaterLineWins)
{
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=yksi", "2=kaksi", "4=nelja"}));
    // The overlay needs no text 0. Unlike a full load, a repeated id is accepted and its later
    // line wins.
    write(QStringLiteral("custom.icr"), langFile({"2=two", "2=TWO", "3=three", "99=ignored"}));
    TLocalize texts = make();
    texts.Load(QStringLiteral("language.fin"), TLocalize::Full);
    texts.Load(QStringLiteral("custom.icr"), TLocalize::Overlay);
    // The overlay does not grow the table: id 99 lies beyond the five entries and is ignored,
    // while id 3, inside the table, is filled.
    EXPECT_EQ(texts.maxItems(), 5);
    EXPECT_EQ(texts.T(1), QStringLiteral("yksi"));
    EXPECT_EQ(texts.T(2), QStringLiteral("TWO"));
    EXPECT_EQ(texts.T(3), QStringLiteral("three"));
    EXPECT_EQ(texts.T(99), kMissing);
}

TEST_F(LocalizeTest, MissingOverlayIsSilentlyEmpty)
{
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=yksi"}));
    TLocalize texts = make();
    texts.Load(QStringLiteral("language.fin"), TLocalize::Full);
    // A missing overlay returns -1 without a dialog and leaves the table as it was.
    EXPECT_EQ(texts.Load(QStringLiteral("missing.icr"), TLocalize::Overlay), -1);
    EXPECT_EQ(texts.T(1), QStringLiteral("yksi"));
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

TEST_F(LocalizeTest, AutoLoadFallbackFillsUndefinedOnly)
{
    write(QStringLiteral("KVLangs.ini"), langFile({"[Languages]", "language=FIN", "English=ENG", "Suomi=FIN"}));
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=Korvala", "5=", "7=seitseman", "20=kaksikymmenta"}));
    write(QStringLiteral("language.icr"), langFile({"7=overlay seven"}));
    write(QStringLiteral("language.eng"), langFile({"0=language.eng", "5=five", "6=six", "7=seven", "30=thirty"}));
    TLocalize texts = make();
    // KVLangs.ini names FIN, so language.fin is loaded, then language.icr as overlay and
    // language.eng as fallback.
    EXPECT_EQ(texts.LoadAuto(QStringLiteral("language"), TLocalize::Full), 0);
    EXPECT_EQ(texts.currentLanguageCode(), QStringLiteral("FIN"));
    EXPECT_EQ(texts.T(0), QStringLiteral("FIN"));
    EXPECT_EQ(texts.T(5), QString());                           // defined empty: stays empty
    EXPECT_TRUE(texts.isDefined(5));
    EXPECT_EQ(texts.T(6), QStringLiteral("six"));               // undefined: English
    EXPECT_EQ(texts.T(7), QStringLiteral("overlay seven"));     // overlay beats both
    EXPECT_EQ(texts.T(20), QStringLiteral("kaksikymmenta"));
    EXPECT_EQ(texts.T(30), QStringLiteral("thirty"));
    // English's last id, 30, grows the table to 31 entries. oldMaxItems keeps the 21 entries that
    // language.fin's last id, 20, gave before the fallback.
    EXPECT_EQ(texts.maxItems(), 31);
    EXPECT_EQ(texts.oldMaxItems(), 21);
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

TEST_F(LocalizeTest, ShorterFallbackDoesNotDropTheLanguagesTexts)
{
    write(QStringLiteral("KVLangs.ini"), langFile({"[Languages]", "language=FIN", "Suomi=FIN"}));
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=yksi", "900=yhdeksansataa"}));
    write(QStringLiteral("language.eng"), langFile({"0=language.eng", "2=two", "10=ten"}));
    TLocalize texts = make();
    texts.LoadAuto();
    // The fallback's last id, 10, is below 900, and the table keeps the 901 entries of the
    // language file.
    EXPECT_EQ(texts.maxItems(), 901);
    EXPECT_EQ(texts.T(900), QStringLiteral("yhdeksansataa"));
    EXPECT_EQ(texts.T(2), QStringLiteral("two"));
}

TEST_F(LocalizeTest, EnglishIsNotFilledFromItself)
{
    write(QStringLiteral("language.eng"), langFile({"0=language.eng", "1=Korvala", "3="}));
    TLocalize texts = make();
    // No "KVLangs.ini": English only.
    EXPECT_EQ(texts.LoadAuto(), 0);
    EXPECT_EQ(texts.currentLanguageCode(), QStringLiteral("ENG"));
    EXPECT_EQ(texts.languages(), QStringList{QStringLiteral("English=ENG")});
    // With no KVLangs.ini the list holds only English. oldMaxItems stays 0, showing that no
    // English fallback pass ran.
    EXPECT_EQ(texts.oldMaxItems(), 0);
}

TEST_F(LocalizeTest, MissingLanguageFileFallsBackToTheFirstListedLanguage)
{
    write(QStringLiteral("KVLangs.ini"), langFile({"[Languages]", "language=GER", "English=ENG", "Deutsch=GER"}));
    write(QStringLiteral("language.eng"), langFile({"0=language.eng", "1=Korvala"}));
    TLocalize texts = make();
    EXPECT_EQ(texts.LoadAuto(), 0);
    // The missing language.GER raises one dialog. Loading then falls back to the first listed
    // language, ENG.
    EXPECT_EQ(dialogs_.messages(), QStringList{QStringLiteral("language.GER not found")});
    EXPECT_EQ(texts.currentLanguageCode(), QStringLiteral("ENG"));
    EXPECT_EQ(texts.T(1), QStringLiteral("Korvala"));
}

TEST_F(LocalizeTest, NoLanguageFileAtAllIsAFailure)
{
    TLocalize texts = make();
    // With no language file at all, the table stays empty, an error is recorded, and every lookup
    // reads as missing.
    EXPECT_EQ(texts.LoadAuto(), -1);
    EXPECT_EQ(texts.maxItems(), 0);
    EXPECT_FALSE(texts.lastError().isEmpty());
    EXPECT_EQ(texts.T(1), kMissing);
}

TEST_F(LocalizeTest, LanguageList)
{
    write(QStringLiteral("KVLangs.ini"),
          langFile({"[Languages]", "language=eng", "English=ENG", "Suomi=FIN", "", "Svenska=swe", "Finnish=FIN"}));
    TLocalize texts = make();
    texts.setCurrentLanguageCode(QStringLiteral("SWE"));
    texts.LoadAuto();   // no language files: only the list matters here
    // Keys follow the file order. The "language" entry and the empty line are not listed, and a
    // code such as "swe" is kept in its written case.
    EXPECT_EQ(texts.languageKeys(), (QStringList{"English", "Suomi", "Svenska", "Finnish"}));
    EXPECT_EQ(texts.LanguageCode(0), QStringLiteral("ENG"));
    EXPECT_EQ(texts.LanguageCode(2), QStringLiteral("swe"));
    // Indexes outside 0 to 3 give an empty code.
    EXPECT_EQ(texts.LanguageCode(-1), QString());
    EXPECT_EQ(texts.LanguageCode(4), QString());
    EXPECT_EQ(texts.LanguageName(QStringLiteral("fin")), QStringLiteral("Finnish"));   // last match
    EXPECT_EQ(texts.LanguageName(QStringLiteral("XYZ")), QString());
    // Matching ignores case, and of the two FIN entries the later one, at index 3, is reported. An
    // unknown code gives 0.
    EXPECT_EQ(texts.LanguageCodeStr(QStringLiteral("FIN")), 3);
    EXPECT_EQ(texts.LanguageCodeStr(QStringLiteral("XYZ")), 0);
}

TEST_F(LocalizeTest, CheckLanguageChanged)
{
    write(QStringLiteral("KVLangs.ini"), langFile({"[Languages]", "language=ENG", "English=ENG", "Suomi=FIN"}));
    write(QStringLiteral("language.eng"), langFile({"0=language.eng", "1=Korvala", "2=two"}));
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=Korvala", "2=kaksi"}));
    TLocalize texts = make();
    texts.LoadAuto();
    // SetString changes text 2 in memory only, which reveals whether a later check reloads the
    // file.
    texts.SetString(2, QStringLiteral("changed at run time"));
    EXPECT_EQ(texts.CheckLanguageChanged(QString()), 0);
    // The empty code and the current code in any letter case both return 0 and reload nothing.
    EXPECT_EQ(texts.CheckLanguageChanged(QStringLiteral("eng")), 0);
    EXPECT_EQ(texts.T(2), QStringLiteral("changed at run time"));   // nothing reloaded
    // A different code returns 1, switches the current code and reloads that language's file.
    EXPECT_EQ(texts.CheckLanguageChanged(QStringLiteral("fin")), 1);
    EXPECT_EQ(texts.currentLanguageCode(), QStringLiteral("FIN"));
    EXPECT_EQ(texts.T(2), QStringLiteral("kaksi"));
}

TEST_F(LocalizeTest, LookupsOutsideTheTable)
{
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=yksi", "3=kolme"}));
    TLocalize texts = make();
    texts.Load(QStringLiteral("language.fin"), TLocalize::Full);
    // SetString changes in-table ids only. Id 4 and id -1 fall outside the four entries and are
    // ignored, so the table does not grow.
    texts.SetString(2, QStringLiteral("kaksi"));
    texts.SetString(4, QStringLiteral("outside"));
    texts.SetString(-1, QStringLiteral("outside"));
    EXPECT_EQ(texts.maxItems(), 4);
    EXPECT_EQ(texts.T(2), QStringLiteral("kaksi"));
    EXPECT_EQ(texts.T(-1), kMissing);
    EXPECT_EQ(texts.T(4), kMissing);
    // Id 9 lies beyond the table and contributes the missing-string text to the joined result.
    EXPECT_EQ(texts.TWithCRLF(1, -1, 3, 9), QStringLiteral("\ryksi\rkolme\r") + kMissing);
    // PT yields bytes, decoded here as UTF-8.
    EXPECT_EQ(QString::fromUtf8(texts.PT(3)), QStringLiteral("kolme"));
}

struct BuiltInNameCase {
    const char* program;
    TLocalize::Program kind;
    const char* text1;
    const char* text2;
};

TEST_F(LocalizeTest, BuiltInNamesForMissingProductTexts)
{
    const BuiltInNameCase cases[] = {
        {"/opt/korvala/coursewright", TLocalize::Program::Editor, "Korvala", "Korvala 12"},
        {"/opt/korvala/tallyhawk", TLocalize::Program::Monitor, "Korvala", "Korvala Pro"},
        {"C:/x/Tappora.exe", TLocalize::Program::Editor, "Tappora", "Tappora 12"},
        {"C:/x/tappora.EXE", TLocalize::Program::Monitor, "Tappora", "Tappora 11"},
    };
    // With no table loaded, xS(1) and xS(2) fall back to built-in product names. These depend on
    // the program file's name, in any letter case, and on the program kind; id 3 has none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // A default-constructed TLocalize has no folder and no loaded table.
        TLocalize texts;
        texts.setProgramFileName(QString::fromLatin1(c.program));
        texts.setProgram(c.kind);
        EXPECT_EQ(texts.xS(1), QString::fromLatin1(c.text1));
        EXPECT_EQ(texts.xS(2), QString::fromLatin1(c.text2));
        EXPECT_EQ(texts.xS(3), kMissing);
    }
    write(QStringLiteral("language.fin"), langFile({"0=FIN", "1=", "2=Oma"}));
    TLocalize loaded = make();
    loaded.Load(QStringLiteral("language.fin"), TLocalize::Full);
    // Once a file defines text 1, even as empty, the built-in name is no longer used.
    EXPECT_EQ(loaded.xS(1), QString());   // defined, though empty: no built-in name
    EXPECT_EQ(loaded.xS(2), QStringLiteral("Oma"));
}

} // namespace
