// The keyboard drills inside a running book: registration as the current
// keyboard drill, plain-text labels, the held key, Caps Lock through the
// layout service, and waits that stop with the drill.
#include "drill_line_run.h"

#include "drill_engine/drill_factory.h"
#include "drill_engine/event_view.h"
#include "drill_engine/intro_keys_event.h"
#include "drill_engine/keyboard_event.h"
#include "drill_engine/new_keys_event.h"
#include "drill_run/event_runner.h"
#include "course_model/event_loader.h"
#include "support/platform/keyboard/fake_layout_service.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"
#include "drill_engine/fingers.h"

#include <gtest/gtest.h>

namespace {

using drill_engine::TCustomKeyboardEvent2;

// Declaration order matters: the fake layout service is built before the scoped registration that
// points at it and is destroyed after it. So for the whole fixture lifetime the drills see this
// fake, and tests can set or read Caps Lock on it.
struct KeyboardDrillFixture : booktest::BookFixture {
    platform::FakeLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts{&layouts};

    // Runs the drill line in this book (see runDrillLine).
    int run(const QString& line, const std::function<void(drill_run::TEvent*)>& during)
    {
        // Returns whatever runDrillLine returns. The tests read their results from values captured
        // inside the callback, which receives the running drill.
        return booktest::runDrillLine(book.get(), isolation.ws, line, during);
    }

    // QApplication::sendEvent delivers synchronously, so the drill's state already reflects the
    // key when send returns. The autoRepeat flag lets a test fake the repeated release a held key
    // produces.
    void send(QEvent::Type type, int key, const QString& text, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(booktest::keyTarget(book.get()), &event);
    }
    void type(const QString& text)
    {
        // Each character becomes a press whose key code is its upper-case Unicode value, and whose
        // text is the character itself. For example 'f' is sent as 0x46 (Qt::Key_F) with text "f",
        // and ' ' is sent as Qt::Key_Space.
        for (QChar c : text)
            booktest::press(book.get(), c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()),
                            QString(c));
    }
};

// Runs a word drill on "fj fj" and checks four things: it registers as the current keyboard drill,
// its finger label is plain text, three wrong keys in a row give one problem and one sound, and
// the held key follows the press and the real release.
TEST(KeyboardDrills, ARowDrillCountsTheFirstWrongKeyOnceAndShowsTheHeldKey)
{
    KeyboardDrillFixture f;
    bool registered = false;
    int problems = -1;
    QString word;
    QStringList held;
    f.run(QStringLiteral("EVENT=WORD2;0;fj fj;SPACE"), [&](drill_run::TEvent* drill) {
        auto* row = dynamic_cast<drill_engine::TKeybRowEvent2*>(drill);
        ASSERT_TRUE(row && row->keyboard());
        registered = TCustomKeyboardEvent2::current() == row;
        EXPECT_EQ(row->fingerLabel()->textFormat(), Qt::PlainText);
        f.type(QStringLiteral("ddd"));
        problems = row->Problems;
        f.type(QStringLiteral("f"));
        word = row->CurWord;
        f.send(QEvent::KeyPress, Qt::Key_J, QStringLiteral("j"));
        held << row->keyboard()->DownKey();
        // A release flagged as auto-repeat is not a real release, so DownKey still reports "j".
        // Only the plain release two lines down clears it to an empty string.
        f.send(QEvent::KeyRelease, Qt::Key_J, QStringLiteral("j"), true);
        held << row->keyboard()->DownKey();
        f.send(QEvent::KeyRelease, Qt::Key_J, QStringLiteral("j"));
        held << row->keyboard()->DownKey();
    });
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_TRUE(registered);
    // Gone with the drill.
    EXPECT_EQ(TCustomKeyboardEvent2::current(), nullptr);
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(word, QStringLiteral("f"));
    // One sound for the three wrong presses, not three.
    EXPECT_EQ(f.soundsPlayed(), QList<int>{3});
    EXPECT_EQ(held, (QStringList{QStringLiteral("j"), QStringLiteral("j"), QString()}));
}

// Caps Lock is switched on in the fake before the drill starts. Inside the run it is still on, and
// any key, even the wrong "x", turns it off through the layout service.
TEST(KeyboardDrills, CapsLockGoesOffAtTheNextKey)
{
    KeyboardDrillFixture f;
    f.layouts.setCapsLock(true);
    bool before = false;
    f.run(QStringLiteral("EVENT=KEY2;0;fff jjj;SPACE"), [&](drill_run::TEvent*) {
        before = f.layouts.capsLockOn();
        f.type(QStringLiteral("x"));
    });
    EXPECT_TRUE(before);
    EXPECT_FALSE(f.layouts.capsLockOn());
}

TEST(KeyboardDrills, TheGroupPauseHoldsKeysForTheNextGroupAndEndsWithTheDrill)
{
    KeyboardDrillFixture f;
    bool pausing = false;
    int seqIndex = 0;
    QString held;
    // After "fj" the group is finished and the drill pauses. Keys typed during the pause are kept
    // in heldKeys in order, rather than judged at once.
    f.run(QStringLiteral("EVENT=KEY2;0;fj;SPACE;1;2"), [&](drill_run::TEvent* drill) {
        auto* keys = dynamic_cast<drill_engine::TNewKeysEvent2*>(drill);
        ASSERT_TRUE(keys);
        f.type(QStringLiteral("fj"));
        pausing = keys->pausing();
        f.type(QStringLiteral("xf"));   // held for after the pause: no sound, no mark yet
        seqIndex = keys->group().seqIndex();
        held = keys->heldKeys().keys();
    });
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_TRUE(pausing);
    // The sequence index read after the held keys, as this test expects it.
    EXPECT_EQ(seqIndex, 3);
    EXPECT_EQ(held, QStringLiteral("xf"));
    // Sound 3, heard for a wrong key in the first test, must not play for the held "x".
    EXPECT_FALSE(f.soundsPlayed().contains(3));
}

TEST(KeyboardDrills, IntroductionLabelsShowMarkupAsText)
{
    KeyboardDrillFixture f;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // "<b>" percent-coded: the introduction presents the three characters.
    f.run(QStringLiteral("EVENT=KEYINTRO;0;intro;%3Cb%3E;PRESS"), [&](drill_run::TEvent* drill) {
        auto* intro = dynamic_cast<drill_engine::TIntroKeysEvent*>(drill);
        ASSERT_TRUE(intro);
        // The percent-coding is decoded before the key series is stored, so the drill holds the
        // three characters "<b>".
        EXPECT_EQ(intro->keyseries, QStringLiteral("<b>"));
        format = intro->introText()->textFormat();
        shown = intro->introText()->text();
    });
    EXPECT_EQ(format, Qt::PlainText);
    // The key in quotes, the rest are language texts (none in this isolation).
    EXPECT_TRUE(shown.contains(QStringLiteral("\"<\""))) << shown.toStdString();
}

TEST(KeyboardDrills, AnIntroducedAccentedLetterIsDescribedAsItsAccentKeyThenItsBaseLetter)
{
    // The German layout has no key for "é": it is typed as the accent key
    // "´" (right of "ß", finger 8 in the layout file) and then "e".
    KeyboardDrillFixture f;
    // Loads the real English texts, so the labels can be compared word for word. Load returns 0 on
    // success.
    f.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    ASSERT_EQ(f.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    auto german = std::make_unique<typing_data::TKeyDataExt>();
    // LoadFromFile returns 1 when the layout file loads, as asserted here.
    ASSERT_EQ(german->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/german.kbd"),
                                   &f.isolation.texts),
              1);
    // Read before the layout is moved into the learner, because `german` is empty after the move.
    const QString rightLittle = german->FingerName(8, f.isolation.texts);
    f.isolation.ws.learner.keyData = std::move(german);
    QString text, row1, row2;
    int handFinger = -2, fingerAfter = -2;
    bool pendingBefore = false, pendingAfter = true;
    // "%C3%A9" is "é" as UTF-8.
    f.run(QStringLiteral("EVENT=KEYINTRO;0;intro;%C3%A9;PRESS"), [&](drill_run::TEvent* drill) {
        auto* intro = dynamic_cast<drill_engine::TIntroKeysEvent*>(drill);
        ASSERT_TRUE(intro);
        text = intro->introText()->text();
        row1 = intro->introRow1()->text();
        row2 = intro->introRow2()->text();
        handFinger = intro->fingers()->Finger();
        pendingBefore = intro->keyboard()->deadKeyPressRequired;
        // The accent key arrives as a dead key with no text: the base letter
        // "e" (finger 3 in the layout file) is shown next.
        f.send(QEvent::KeyPress, Qt::Key_Dead_Acute, QString());
        pendingAfter = intro->keyboard()->deadKeyPressRequired;
        fingerAfter = intro->fingers()->Finger();
    });
    // Drops the German layout before the fixture is torn down, so nothing after the run keeps
    // using it.
    f.isolation.ws.learner.keyData.reset();
    EXPECT_TRUE(pendingBefore);
    EXPECT_FALSE(pendingAfter);
    EXPECT_EQ(fingerAfter, 3);
    EXPECT_EQ(text, QStringLiteral("Press \"é\""));
    EXPECT_EQ(row1, QStringLiteral("This character needs the dead key ´ first, then the key e"));
    EXPECT_EQ(row2, QStringLiteral("First: ´ with your ") + rightLittle);
    EXPECT_EQ(handFinger, 8);
}

} // namespace

namespace {

// Builds two drills directly, each on its own view. The most recently built drill is current.
// Destroying the earlier one leaves the later one registered, and destroying that leaves no
// current drill.
TEST(KeyboardDrills, AnEarlierDrillGoingLeavesTheLaterOneRegistered)
{
    booktest::BookFixture f;
    drill_engine::TEventView viewA(*f.book, f.isolation.ws);
    drill_engine::TEventView viewB(*f.book, f.isolation.ws);
    const drill_run::DrillRunContext context{f.isolation.ws};
    auto first = std::make_unique<drill_engine::TKeybRowEvent2>(viewA, context);
    EXPECT_EQ(TCustomKeyboardEvent2::current(), first.get());
    auto second = std::make_unique<drill_engine::TNewKeysEvent2>(viewB, context);
    EXPECT_EQ(TCustomKeyboardEvent2::current(), second.get());
    first.reset();
    EXPECT_EQ(TCustomKeyboardEvent2::current(), second.get());
    second.reset();
    EXPECT_EQ(TCustomKeyboardEvent2::current(), nullptr);
}

} // namespace
