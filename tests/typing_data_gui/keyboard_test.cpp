// The on-screen keyboard in process: marking, dead keys, activation, hidden
// keys, and several keyboards on one layout object (reloads, a layout
// replaced or freed under a keyboard).
#include "support/test_workspace.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/gui/keyboard_palette.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

using typing_data::gui::TKeyboard;
using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

QString sampleLayout(const char* name)
{
    return QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/") + QLatin1String(name);
}

// Three keys in a row: "a" (left little), a hidden "x" (left ring), a right
// Shift below.
const char kSmallLayout[] =
    "$version=6\n"
    "defaultsize;32;32\n"
    "key;1;2;2;32;32;-;a;A\n"
    "key;2;+2;0;32;32;h;x;X\n"
    "shiftcontrolkey;8;2;36;66;32;d;1;Shift\n";

class Keyboard : public ::testing::Test {
protected:
    std::unique_ptr<TKeyDataExt> load(const QString& file)
    {
        auto data = std::make_unique<TKeyDataExt>();
        EXPECT_EQ(data->LoadFromFile(file), 1) << file.toStdString();
        return data;
    }
    static TKeyInfoExt* key(TKeyDataExt& data, const QString& caption) { return data.getKeyInfo(caption); }
    static QStringList highlighted(TKeyDataExt& data)
    {
        QStringList out;
        for (const auto& k : data.Keys)
            if (k->HighLight)
                out << k->Captions[0];
        return out;
    }
    static QImage picture(TKeyboard& keyboard)
    {
        QImage image(keyboard.sizeHint(), QImage::Format_RGB32);
        image.fill(Qt::white);
        keyboard.resize(image.size());
        keyboard.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    testsupport::TestWorkspace isolation;
};

TEST_F(Keyboard, ActivateCharsCountsFoundCharactersAndSkipsControlKeys)
{
    auto data = load(sampleLayout("qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    // "A" is found (a with Shift), "€" is typed by no key of the layout.
    EXPECT_EQ(keyboard.ActivateChars(QStringLiteral("aA\u20ACf")), 3);
    EXPECT_TRUE(key(*data, "a")->Active);
    EXPECT_TRUE(key(*data, "f")->Active);
    EXPECT_FALSE(data->RightControlKeys[1]->Active);
    EXPECT_FALSE(key(*data, "s")->Active);
    // A new activation replaces the old one.
    EXPECT_EQ(keyboard.ActivateChars(QStringLiteral("s")), 1);
    EXPECT_FALSE(key(*data, "a")->Active);
    keyboard.ActivateAll();
    EXPECT_TRUE(data->RightControlKeys[1]->Active);
    keyboard.Reset();
    EXPECT_FALSE(key(*data, "s")->Active);
}

TEST_F(Keyboard, MarkingSetsKeyAndControlKeys)
{
    auto data = load(sampleLayout("german.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    struct Case {
        QString highlight;
        QStringList expected;   // caption 0 of every highlighted key, in key order
        QString controlLabel;
        int finger;
    } cases[] = {
        {"f", {"f"}, "", 4},
        {"A", {"a", "Shift"}, "Shift + ", 1},
        // "€" is AltGr + e.
        {"\u20AC", {"e", "AltGr"}, "AltGr + ", 3},
        // No key types "é": the acute dead key comes first.
        {"\u00E9", {"\u00B4"}, "", 8},
    };
    for (const Case& c : cases) {
        keyboard.MarkKeys(c.highlight, QString(), QString(), 0);
        EXPECT_EQ(highlighted(*data), c.expected) << c.highlight.toStdString();
        EXPECT_EQ(keyboard.ControlKeyDeadKeyLbl, c.controlLabel) << c.highlight.toStdString();
        EXPECT_EQ(keyboard.fingerDeadKey, c.finger) << c.highlight.toStdString();
    }
    // Right Shift for a left-hand key.
    keyboard.MarkKeys("A", QString(), QString(), 0);
    EXPECT_TRUE(data->RightControlKeys[1]->HighLight);
    EXPECT_FALSE(data->LeftControlKeys[1]->HighLight);
}

TEST_F(Keyboard, ErrorOnAnAccentedLetterMarksTheBaseLetter)
{
    auto data = load(sampleLayout("german.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.MarkKeys(QString(), QStringLiteral("\u00E9"), QString(), 0);
    EXPECT_TRUE(key(*data, "e")->Error);
    EXPECT_FALSE(key(*data, "\u00B4")->Error);
}

TEST_F(Keyboard, DeadKeyStepMarksTheBaseLetterNext)
{
    auto data = load(sampleLayout("german.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.MarkKeys(QStringLiteral("\u00E9"), QString(), QString(), 0);
    EXPECT_TRUE(keyboard.deadKeyPressRequired);
    EXPECT_TRUE(keyboard.deadkeyPressed(QStringLiteral("\u00B4"), true));
    EXPECT_EQ(highlighted(*data), QStringList{"e"});
    EXPECT_FALSE(keyboard.deadKeyPressRequired);
    // Nothing pending any more: a plain letter is no dead-key step.
    EXPECT_FALSE(keyboard.deadkeyPressed(QStringLiteral("e")));
    EXPECT_EQ(highlighted(*data), QStringList{"e"});
}

TEST_F(Keyboard, OnlyRealDeadKeyPressesAskForTheSpaceBar)
{
    auto data = load(sampleLayout("qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    struct Case {
        QString character;
        bool deadKey;
        bool step;
    } cases[] = {
        // On this layout ' and " are plain keys: typing them is no dead-key step.
        {"'", false, false},
        {"\"", false, false},
        {"^", false, false},
        {"'", true, true},
        {"^", true, true},
        {"\u00B4", true, true},
        {"a", true, false},
    };
    for (const Case& c : cases) {
        keyboard.MarkKeys(QStringLiteral("k"), QString(), QString(), 0);
        keyboard.fingerDeadKey = 0;
        EXPECT_EQ(keyboard.deadkeyPressed(c.character, c.deadKey), c.step) << c.character.toStdString();
        EXPECT_EQ(highlighted(*data), c.step ? QStringList{" "} : QStringList{"k"}) << c.character.toStdString();
        EXPECT_EQ(keyboard.fingerDeadKey, c.step ? 9 : 0) << c.character.toStdString();
    }
}

TEST_F(Keyboard, DelayedHintTurnsIntoHighlight)
{
    auto data = load(sampleLayout("qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.MarkKeys(QStringLiteral("j"), QString(), QStringLiteral("f"), 500);
    EXPECT_TRUE(keyboard.DelayTimer.isActive());
    EXPECT_EQ(keyboard.DelayTimer.interval(), 500);
    EXPECT_FALSE(key(*data, "j")->HighLight);
    EXPECT_FALSE(key(*data, "f")->Hint);
    keyboard.DelayTimerTimer();
    EXPECT_TRUE(key(*data, "j")->HighLight);
    EXPECT_TRUE(key(*data, "f")->Hint);
    EXPECT_FALSE(key(*data, "f")->HighLight);
    EXPECT_TRUE(keyboard.DelayTimer.isActive());
    keyboard.DelayTimerTimer();
    EXPECT_FALSE(key(*data, "f")->Hint);
    EXPECT_TRUE(key(*data, "f")->HighLight);
    EXPECT_FALSE(keyboard.DelayTimer.isActive());
    // A new marking without delay stops the timer.
    keyboard.MarkKeys(QStringLiteral("a"), QString(), QString(), 500);
    keyboard.MarkKeys(QStringLiteral("s"), QString(), QString(), 0);
    EXPECT_FALSE(keyboard.DelayTimer.isActive());
    EXPECT_EQ(highlighted(*data), QStringList{"s"});
}

TEST_F(Keyboard, HiddenKeyShowsOnlyWhileMarked)
{
    const QString file = isolation.root.write(QStringLiteral("small.kbd"), kSmallLayout);
    auto data = load(file);
    TKeyboard keyboard(data.get(), nullptr, false);
    // The middle of the hidden key (X 36, Y 2, 32 × 32).
    const QPoint middle(36 + 23, 2 + 21);
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0xFFFFFFu);
    keyboard.MarkKeys(QStringLiteral("x"), QString(), QString(), 0);
    // Group B (left ring) mark colour $4646BF.
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0xBF4646u);
    keyboard.RemoveMarks();
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Keyboard, TwoKeyboardsShareMarksAndNeverReloadEachOthersLayout)
{
    auto data = load(sampleLayout("qwerty.kbd"));
    data->semicolonReplacement = QChar(u'\u00F6');
    const quint64 loaded = data->keyboards.generation();
    const TKeyInfoExt* firstKey = data->Keys.front().get();
    {
        // A plain layout (neither refresh nor dynamic) is not reloaded.
        TKeyboard first(data.get(), nullptr, false);
        EXPECT_EQ(data->keyboards.generation(), loaded);
        // A reload asked for while a keyboard shows the layout waits.
        data->refresh = true;
        TKeyboard second(data.get(), nullptr, true);
        EXPECT_EQ(data->keyboards.generation(), loaded);
        EXPECT_EQ(data->Keys.front().get(), firstKey);
        EXPECT_TRUE(data->refresh);
        EXPECT_EQ(data->keyboards.attached(), 2);

        first.MarkKeys(QStringLiteral("a"), QString(), QString(), 0);
        EXPECT_TRUE(key(*data, "a")->HighLight);
        second.MarkKeys(QStringLiteral("s"), QString(), QString(), 0);
        EXPECT_EQ(highlighted(*data), QStringList{"s"});
        picture(first);
        picture(second);
    }
    EXPECT_EQ(data->keyboards.attached(), 0);
    // With no keyboard attached the requested reload happens, and the
    // replacement character survives it.
    TKeyboard third(data.get(), nullptr, false);
    EXPECT_NE(data->keyboards.generation(), loaded);
    EXPECT_FALSE(data->refresh);
    EXPECT_EQ(data->semicolonReplacement, QChar(u'\u00F6'));
    EXPECT_EQ(data->Keys.size(), 61u);
}

TEST_F(Keyboard, LayoutFreedUnderAKeyboardIsForgotten)
{
    auto data = load(sampleLayout("german.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.MarkKeys(QStringLiteral("\u00E9"), QString(), QString(), 0);   // a dead key pending
    keyboard.setDownKey(QStringLiteral("e"));
    // The program-wide layout is replaced: the old object goes.
    data = load(sampleLayout("qwerty.kbd"));
    EXPECT_EQ(keyboard.KeyData(), nullptr);
    EXPECT_EQ(keyboard.ActivateChars(QStringLiteral("asdf")), 0);
    keyboard.MarkKeys(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("d"), 0);
    keyboard.deadkeyPressed(QStringLiteral("\u00B4"), true);
    keyboard.setDownKey(QStringLiteral("f"));
    keyboard.RemoveMarks();
    picture(keyboard);
    EXPECT_FALSE(key(*data, "a")->HighLight);
    EXPECT_EQ(data->keyboards.attached(), 0);
}

TEST_F(Keyboard, KeysReplacedUnderAKeyboardAreForgotten)
{
    const QString file = isolation.root.write(QStringLiteral("small.kbd"), kSmallLayout);
    auto data = load(file);
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.MarkKeys(QStringLiteral("x"), QString(), QString(), 0);   // the hidden key is shown
    // Another owner reloads the layout in place: every key is new.
    ASSERT_EQ(data->LoadFromFile(sampleLayout("german.kbd")), 1);
    EXPECT_EQ(keyboard.KeyData(), data.get());
    keyboard.RemoveMarks();
    keyboard.MarkKeys(QStringLiteral("A"), QString(), QString(), 0);
    EXPECT_EQ(highlighted(*data), (QStringList{"a", "Shift"}));
    picture(keyboard);
    EXPECT_EQ(data->keyboards.attached(), 1);
}

TEST(KeyboardPalette, FingerGroups)
{
    using typing_data::gui::fingerColorGroup;
    const int expected[] = {5, 0, 1, 2, 3, 3, 2, 1, 0, 4, 4, 5};   // fingers 0..11
    for (int finger = 0; finger < 12; ++finger)
        EXPECT_EQ(fingerColorGroup(finger), expected[finger]) << finger;
    EXPECT_EQ(fingerColorGroup(-1), 5);
}

TEST(KeyboardPalette, KeysWithoutFingerAndOneColour)
{
    using typing_data::gui::keyColors;
    // No finger: little-finger colours, in light mode with a paler lower bevel.
    EXPECT_EQ(keyColors(0, false, false).KeyClr, 0xFFEBE7u);
    EXPECT_EQ(keyColors(0, false, false).KeyLoClr, 0xFCDFDBu);
    EXPECT_EQ(keyColors(1, false, false).KeyLoClr, 0xFFBFB3u);
    EXPECT_EQ(keyColors(0, true, false).KeyLoClr, 0x442620u);
    // One colour: the thumbs take group A too.
    EXPECT_EQ(keyColors(9, false, true).MarkClr, 0xFE7C65u);
    EXPECT_EQ(keyColors(9, false, false).MarkClr, 0x90A0A7u);
    EXPECT_EQ(keyColors(6, true, false).HintFontColor, 0xB4FFD4u);
    EXPECT_EQ(keyColors(6, false, false).HintFontColor, 0xFFFFFFu);
    EXPECT_EQ(keyColors(7, true, false).DisabledBorderClr, 0x505868u);
}

// The largest difference of one colour channel between two $BBGGRR values.
int channelDistance(quint32 a, quint32 b)
{
    int most = 0;
    for (int shift : {0, 8, 16})
        most = qMax(most, qAbs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST(KeyboardPalette, EveryCaptionStandsOutFromItsKey)
{
    using typing_data::gui::keyColors;
    // The palest pair of the light palette, the ring fingers' key not yet
    // taught ($E7F3F2 face, $D8CBE0 caption), differs by 40 in green: a
    // caption must stand out from its face at least by 32.
    constexpr int kLeast = 32;
    for (const bool dark : {false, true})
        for (int finger = 0; finger <= 10; ++finger) {
            const typing_data::gui::TKeyColors c = keyColors(finger, dark, false);
            EXPECT_GE(channelDistance(c.KeyClr, c.KeyFontColor), kLeast) << finger << ' ' << dark;
            EXPECT_GE(channelDistance(c.MarkClr, c.MarkFontColor), kLeast) << finger << ' ' << dark;
            EXPECT_GE(channelDistance(c.HintClr, c.HintFontColor), kLeast) << finger << ' ' << dark;
            EXPECT_GE(channelDistance(c.DisabledClr, c.DisabledFontClr), kLeast) << finger << ' ' << dark;
        }
}

TEST_F(Keyboard, OneColourPolicyPaintsEveryFingerAlike)
{
    auto data = load(sampleLayout("qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.ActivateAll();
    // "f" (left index, group D) at X 163, Y 70.
    const QPoint body(163 + 23, 70 + 21);
    EXPECT_EQ(picture(keyboard).pixel(body) & 0xFFFFFF, 0xF1E0F3u);
    keyboard.OneColor = true;   // what whoever shows the keyboard sets from the policy
    keyboard.ActivateAll();
    EXPECT_EQ(picture(keyboard).pixel(body) & 0xFFFFFF, 0xE7EBFFu);
}

} // namespace

namespace {

QByteArray solidPng(QColor color)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(Keyboard, PictureKeysShowTheirPictures)
{
    isolation.root.write(QStringLiteral("plain.png"), solidPng(QColor(0, 200, 0)));
    isolation.root.write(QStringLiteral("marked.png"), solidPng(QColor(0, 0, 200)));
    const QString file = isolation.root.write(QStringLiteral("pictures.kbd"),
                                              "$version=6\n"
                                              "key;1;2;2;32;32;-;pic=plain.png,marked.png;a;A\n");
    auto data = load(file);
    ASSERT_TRUE(data->Keys.front()->PictureKey);
    TKeyboard keyboard(data.get(), nullptr, false);
    const QPoint middle(2 + 23, 2 + 21);
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0x00C800u);
    keyboard.MarkKeys(QStringLiteral("a"), QString(), QString(), 0);
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0x0000C8u);
    // Reloaded in place, the new keys have their pictures too.
    ASSERT_EQ(data->LoadFromFile(file), 1);
    keyboard.RemoveMarks();
    EXPECT_EQ(picture(keyboard).pixel(middle) & 0xFFFFFF, 0x00C800u);
}

} // namespace
