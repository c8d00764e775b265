/*
 * Holds fixed tables of drill kinds, layout keys, extra runnable kinds, game names and kinds
 * without a text source. Lookups upper-case the word they are given and scan the tables in order.
 * drillClassFor searches the editor list first and the extra kinds after it. takesTextSource
 * builds on drillClassFor, so a kind must have a class before it can take text. isDrillActive
 * decides from a layout key and a KeyboardContext, which keyboardContextOf fills from a layout and
 * a keyboard role.
 */
#include "course_model/drill_kinds.h"

#include "course_model/course_line.h"
#include "typing_data/keydata_ext.h"

#include <array>

namespace course_model {

namespace {

// Array order is the editor's list order. editorKindIndex returns positions in this array, so
// inserting or moving an entry changes the index of every later kind.
constexpr std::array<DrillKind, 26> kKinds{{
    {"MESSAGE", "Introduction Page (Text)", "TMessageEvent"},
    {"HTMLMESSAGE", "Introduction Page (HTML)", "THTMLMessageEvent"},
    {"KEYINTRO", "Key Introduction", "TIntroKeysEvent"},
    {"KEY2", "Key Drill ", "TNewKeysEvent2"},
    {"WORD2", "Word Drill", "TKeybRowEvent2"},
    {"SENTENCE2", "Sentence Drill", "TKeybSentenceEvent2"},
    {"PARAGRAPH2", "Paragraph Drill", "TParagraphEvent2"},
    {"TEXT2", "Text Drill", "TTextEvent2"},
    {"EXAM2", "Lesson Exam", "TExamEvent2"},
    {"BUBBLES", "Game: Bubbles ", "TBubbles"},
    {"WORDTRIS", "Game: WordTris ", "TWTrisEvent"},
    {"CLOUDS", "Game: Clouds", "TCloudGame"},
    {"ABC", "Game: ABC", "TABC"},
    {"BUILDER", "Review Wizard", "TBuilderEvent"},
    {"TEST", "Typing Test", "TTestEvent"},
    {"KEYBROW", "Keyboarding, 2 rows", "TKeybRowEvent"},
    {"KEYBSENTENCE", "Keyboarding, 3 rows", "TKeybSentenceEvent"},
    {"KEYBPARAGRAPH", "Keyboarding, repeatedly", "TKeybParagraphEvent"},
    {"NEWKEYS", "New Keys Drill (Cross-platform)", "TNewKeysEvent"},
    {"WORD", "Keyboarding, Words (Cross-platform)", "TWordEvent"},
    {"KEYBOARD", "Keyboard ing, Text (Cross-platform)", "TKeyboardEvent"},
    {"SENTENCE", "Sentence Drill (Cross-platform)", "TSentenceEvent"},
    {"PARAGRAPH", "Paragraphs Drill (Cross-platform)", "TParagraphEvent"},
    {"TEXT", "Text Drill (Cross-platform)", "TTextEvent"},
    {"EXAM", "Text Exam Drill (Cross-platform)", "TExamEvent"},
    {"EASYEXAM", "Easy Exam Drill (Cross-platform)", "TEasyExamEvent"},
}};

// Keys are written upper-case here, but isDrillActive compares in any case: "EVENT_QWERTY" runs
// when a context value equals "qwerty" ignoring case.
constexpr std::array<LayoutKey, 10> kLayoutKeys{{
    {"EVENT", "<Always>"},
    {"EVENT_PRI", "IF keyboard is <Primary>"},
    {"EVENT_ALT", "IF keyboard is <Alternative>"},
    {"EVENT_QWERTY", "IF QWERTY layout"},
    {"EVENT_QWERTZ", "IF QWERTZ layout"},
    {"EVENT_AZERTY", "IF AZERTY layout"},
    {"EVENT_DVORAK", "IF DVORAK layout"},
    {"EVENT_NONE", "<Never>"},
    {"EVENT_09", "IF English keyboard "},
    {"EVENT_SWISSGER", "IF German-Swiss Layout"},
}};

// Kinds that run but are not in the editor's list.
struct ExtraKind {
    const char* kind;
    const char* className;
};
// Searched only after kKinds, by drillClassFor alone; "EXAMINTERNAL" maps to the same class as
// "EXAM".
constexpr std::array<ExtraKind, 3> kExtraKinds{{
    {"EXAMINTERNAL", "TExamEvent"},
    {"CLOUDRACE", "TCloudRaceGame"},
    {"PIPEGAME", "TPipeGame"},
}};

struct GameName {
    const char* kind;
    const char* name;
};
// Covers game kinds from both tables, so "CLOUDRACE" and "PIPEGAME" get names although the editor
// does not list them.
constexpr std::array<GameName, 6> kGameNames{{
    {"WORDTRIS", "Wordtris"},
    {"CLOUDS", "Clouds"},
    {"CLOUDRACE", "CloudRace"},
    {"BUBBLES", "Bubbles"},
    {"PIPEGAME", "PipeGame"},
    {"ABC", "ABCGame"},
}};

// Kinds whose position 3 is not a text source: pages, games, the review
// wizard and the typing test.
constexpr std::array<const char*, 10> kNonTextKinds{
    "HTMLMESSAGE", "BUBBLES", "WORDTRIS", "CLOUDS", "ABC", "BUILDER", "TEST", "CLOUDRACE", "PIPEGAME", "FINALTEST"};

} // namespace

std::span<const DrillKind> editorDrillKinds() { return kKinds; }
std::span<const LayoutKey> editorLayoutKeys() { return kLayoutKeys; }

// Linear scan with an upper-cased copy of the word; "word2" finds "WORD2" at index 4.
int editorKindIndex(const QString& kind)
{
    const QString upper = kind.toUpper();
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (upper == QLatin1String(kKinds[i].kind))
            return int(i);
    return -1;
}

// A word in neither table, such as "FINALTEST", gives an empty class name.
QString drillClassFor(const QString& kind)
{
    const QString upper = kind.toUpper();
    for (const DrillKind& k : kKinds)
        if (upper == QLatin1String(k.kind))
            return QString::fromLatin1(k.className);
    for (const ExtraKind& k : kExtraKinds)
        if (upper == QLatin1String(k.kind))
            return QString::fromLatin1(k.className);
    return {};
}

QString gameDisplayName(const QString& kind)
{
    const QString upper = kind.toUpper();
    for (const GameName& g : kGameNames)
        if (upper == QLatin1String(g.kind))
            return QString::fromLatin1(g.name);
    return {};
}

// Unknown kinds fail the class check first. "TEST" has a class but is listed as non-text, so it
// gives false, while "word" gives true.
bool takesTextSource(const QString& kind)
{
    const QString upper = kind.toUpper();
    if (drillClassFor(upper).isEmpty())
        return false;
    for (const char* k : kNonTextKinds)
        if (upper == QLatin1String(k))
            return false;
    return true;
}

// Exact match in any case, so "HTMLMESSAGE2" is not a page.
bool isHtmlPage(const QString& kind) { return kind.compare(QLatin1String("HTMLMESSAGE"), Qt::CaseInsensitive) == 0; }

namespace {

// Both lower-cased are equal; ASCII text is compared without lower-casing
// copies, since every drill line of every course passes here.
bool equalLowered(QStringView a, const QString& b)
{
    // When both are ASCII they are compared in any case directly. Otherwise lower-cased copies are
    // compared, so non-ASCII letters fold by Qt's Unicode rules.
    if (isAscii(a) && isAscii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return a.toString().toLower() == b.toLower();
}

} // namespace

// Example: "Event_Qwerty" with materialBase "QWERTY" takes the ASCII path. The key is not "event"
// but starts with "event_", and its variant "Qwerty" matches "QWERTY" ignoring case, so the drill
// runs. "EVENT_NONE" runs only when some context value equals "none"; "eventx" never runs.
bool isDrillActive(const QString& layoutKey, const KeyboardContext& keyboard)
{
    if (isAscii(layoutKey)) {
        if (asciiEqualsIgnoringCase(layoutKey, QLatin1String("event")))
            return true;
        if (!asciiStartsWithIgnoringCase(layoutKey, QLatin1String("event_")))
            return false;
        // mid(6) drops the six characters of "event_", leaving only the variant.
        const QStringView variant = QStringView(layoutKey).mid(6);
        // Empty context values are skipped, so a bare "event_" never matches an unset base,
        // language id or role.
        for (const QString* v : {&keyboard.materialBase, &keyboard.keyboardLanguageId, &keyboard.alternativeKeyboard})
            if (!v->isEmpty() && equalLowered(variant, *v))
                return true;
        return false;
    }
    // Non-ASCII keys are lower-cased into copies and then follow the same rule as the ASCII path.
    const QString key = layoutKey.toLower();
    if (key == QLatin1String("event"))
        return true;
    if (!key.startsWith(QLatin1String("event_")))
        return false;
    const QString variant = key.mid(6);
    for (const QString& v : {keyboard.materialBase, keyboard.keyboardLanguageId, keyboard.alternativeKeyboard})
        if (!v.isEmpty() && variant == v.toLower())
            return true;
    return false;
}

// A null layout leaves the base and the language id empty, so only "event" and the user's role can
// match.
KeyboardContext keyboardContextOf(const typing_data::TKeyDataExt* layout, const QString& alternativeKeyboard)
{
    KeyboardContext c;
    if (layout) {
        c.materialBase = layout->materialBase;
        c.keyboardLanguageId = layout->keyboardlanguageid;
    }
    c.alternativeKeyboard = alternativeKeyboard;
    return c;
}

// Compares in any case unless cs says otherwise; the first match ends the scan.
bool isKindOneOf(const QString& kind, std::initializer_list<const char*> kinds, Qt::CaseSensitivity cs)
{
    for (const char* k : kinds)
        if (kind.compare(QLatin1String(k), cs) == 0)
            return true;
    return false;
}

} // namespace course_model
