// The keyboard renderer of the built editor, on the sample layouts: the
// colour of a key's body read from the picture. Key rectangles are those
// "coursewright-cli inspect kbd" prints; the expected colours are the
// palette values written out by hand ($BBGGRR turned into red, green, blue).
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct KeyRect {
    int x, y, w, h;
};

// From "coursewright-cli inspect kbd data/install/keyboards/qwerty.kbd".
constexpr KeyRect kA{61, 70, 32, 32};
constexpr KeyRect kF{163, 70, 32, 32};
constexpr KeyRect kLeftShift{2, 104, 74, 32};
constexpr KeyRect kRightShift{418, 104, 92, 32};
// From the same for german.kbd.
constexpr KeyRect kGermanAcute{410, 2, 32, 32};
constexpr KeyRect kGermanE{121, 36, 32, 32};

// A point of the face between the gloss (top 45 %), the lower bevel (last 7
// rows) and the caption (from x 6).
QRgb body(const QImage& picture, KeyRect key)
{
    return picture.pixel(key.x + key.w - 9, key.y + key.h - 11) & 0xFFFFFF;
}

QString layoutPath(const char* name)
{
    return QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/") + QLatin1String(name);
}

class KeyboardRender : public ::testing::Test {
protected:
    QImage render(const char* layout, const QStringList& extra, QString* err = nullptr)
    {
        const QString png = dir.file(QStringLiteral("kbd.png"));
        QFile::remove(png);
        testsupport::CliOptions options;
        options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"},
                          {"KORVALA_ROOT", QStringLiteral(KORVALA_SOURCE_DIR "/data/install")}};
        const testsupport::CliRun run = testsupport::runProgram(
            QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
            QStringList{"--render-keyboard", layoutPath(layout), png} + extra, options);
        if (err)
            *err = run.err;
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(png);
    }
    testsupport::TempDir dir;
};

constexpr QRgb rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }

TEST_F(KeyboardRender, BodyColoursByStateAndFinger)
{
    struct Case {
        const char* what;
        const char* layout;
        QStringList args;
        KeyRect key;
        QRgb expected;
    } cases[] = {
        // "a" is pressed by the left little finger (group A), "f" by the left
        // index finger (group D).
        {"all active, a", "qwerty.kbd", {"--all"}, kA, rgb(0xE7, 0xEB, 0xFF)},
        {"all active, f", "qwerty.kbd", {"--all"}, kF, rgb(0xF1, 0xE0, 0xF3)},
        {"not active, a", "qwerty.kbd", {}, kA, rgb(0xF0, 0xF9, 0xEB)},
        {"not active, f", "qwerty.kbd", {}, kF, rgb(0xF2, 0xF3, 0xE7)},
        {"activated by its character", "qwerty.kbd", {"--activate", "f"}, kF, rgb(0xF1, 0xE0, 0xF3)},
        {"another key activated", "qwerty.kbd", {"--activate", "f"}, kA, rgb(0xF0, 0xF9, 0xEB)},
        // "A" is a's Shift caption and a is a left-hand key: the right Shift
        // (right little finger, group A) is held.
        {"mark A, a", "qwerty.kbd", {"--mark", "A"}, kA, rgb(0x65, 0x7C, 0xFE)},
        {"mark A, right Shift", "qwerty.kbd", {"--mark", "A"}, kRightShift, rgb(0x65, 0x7C, 0xFE)},
        {"mark A, left Shift", "qwerty.kbd", {"--mark", "A"}, kLeftShift, rgb(0xF0, 0xF9, 0xEB)},
        // No key types é: the acute dead key (right little finger) comes first.
        {"mark é, dead key", "german.kbd", {"--mark", "é"}, kGermanAcute, rgb(0x65, 0x7C, 0xFE)},
        {"mark é, e waits", "german.kbd", {"--mark", "é"}, kGermanE, rgb(0xE8, 0xF8, 0xD8)},
        // After the dead key: e (left middle finger, group C) is marked.
        {"after the dead key, e", "german.kbd", {"--mark", "é", "--dead", "´"}, kGermanE, rgb(0x8E, 0xC0, 0x2C)},
        {"after the dead key, dead key", "german.kbd", {"--mark", "é", "--dead", "´"}, kGermanAcute,
         rgb(0xF0, 0xF9, 0xEB)},
        // A delayed hint: nothing before the delay, the hint colours for one
        // delay, the mark colours afterwards.
        {"hint at 400", "qwerty.kbd", {"--all", "--hint", "f", "--delay", "500", "--at", "400"}, kF,
         rgb(0xF1, 0xE0, 0xF3)},
        {"hint at 600", "qwerty.kbd", {"--all", "--hint", "f", "--delay", "500", "--at", "600"}, kF,
         rgb(0xD5, 0xBA, 0xF7)},
        {"hint at 1100", "qwerty.kbd", {"--all", "--hint", "f", "--delay", "500", "--at", "1100"}, kF,
         rgb(0xAB, 0x81, 0xFD)},
        // Dark palette.
        {"dark, a", "qwerty.kbd", {"--all", "--dark"}, kA, rgb(0x16, 0x1A, 0x33)},
        {"dark, f", "qwerty.kbd", {"--all", "--dark"}, kF, rgb(0x38, 0x18, 0x3A)},
        {"dark, not active", "qwerty.kbd", {"--dark"}, kA, rgb(0x28, 0x30, 0x24)},
        {"dark, mark f", "qwerty.kbd", {"--dark", "--mark", "f"}, kF, rgb(0x88, 0x40, 0xD0)},
        // Finger colours off: every key in the little fingers' group.
        {"one colour, f", "qwerty.kbd", {"--all", "--one-color"}, kF, rgb(0xE7, 0xEB, 0xFF)},
        {"one colour, dark f", "qwerty.kbd", {"--all", "--one-color", "--dark"}, kF, rgb(0x16, 0x1A, 0x33)},
        {"one colour, mark f", "qwerty.kbd", {"--all", "--one-color", "--mark", "f"}, kF, rgb(0x65, 0x7C, 0xFE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = render(c.layout, c.args);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(body(picture, c.key), c.expected) << std::hex << body(picture, c.key) << " vs " << c.expected;
    }
}

TEST_F(KeyboardRender, ErrorSlashCrossesTheKey)
{
    // The slash runs from (5, h-7) to (w-5, 3); its middle is (16, 14) on a
    // 32-px key, in $4C00E6.
    const QImage error = render("qwerty.kbd", {"--all", "--error", "a"});
    ASSERT_FALSE(error.isNull());
    EXPECT_EQ(error.pixel(kA.x + 16, kA.y + 14) & 0xFFFFFF, rgb(0xE6, 0x00, 0x4C));
    EXPECT_EQ(body(error, kA), rgb(0xE7, 0xEB, 0xFF));
    const QImage plain = render("qwerty.kbd", {"--all"});
    EXPECT_NE(plain.pixel(kA.x + 16, kA.y + 14) & 0xFFFFFF, rgb(0xE6, 0x00, 0x4C));
}

TEST_F(KeyboardRender, BadCallsAreRefused)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}};
    const QString program = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright");
    const QString png = dir.file(QStringLiteral("x.png"));
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{"--render-keyboard", layoutPath("qwerty.kbd")}, 2},
        {{"--render-keyboard", layoutPath("qwerty.kbd"), png, "--delay", "soon"}, 2},
        {{"--render-keyboard", layoutPath("qwerty.kbd"), png, "--all", "--activate", "a"}, 2},
        {{"--render-keyboard", layoutPath("qwerty.kbd"), png, "--at", "100"}, 2},
        {{"--render-keyboard", dir.file(QStringLiteral("missing.kbd")), png}, 1},
        {{"--render-keyboard", layoutPath("qwerty.kbd"), dir.file(QStringLiteral("no/such/folder/x.png"))}, 1},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = testsupport::runProgram(program, c.args, options);
        EXPECT_EQ(run.exitCode, c.code) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
