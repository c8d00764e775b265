// The on-screen keyboard in the room it is given: the key grid is scaled to
// the control, keys keep their proportions and none is cut off, the drawing
// follows the scaled grid, and a key's two captions never run into each other.
#include "support/test_workspace.h"
#include "typing_data/gui/key_painter.h"
#include "typing_data/gui/keyboard.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;
using typing_data::gui::TKeyboard;

QStringList sampleLayouts()
{
    const QDir folder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards"));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.kbd")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

std::unique_ptr<TKeyDataExt> load(const QString& file)
{
    auto data = std::make_unique<TKeyDataExt>();
    EXPECT_EQ(data->LoadFromFile(file), 1) << file.toStdString();
    return data;
}

// The room each place gives its keyboard: the keyboard drills, the
// lesson-done page and the editor's keyboard window (411 × 165 less its
// one-pixel frame), and a window made much larger.
const QSize kPlaces[] = {{502, 250}, {500, 200}, {409, 163}, {900, 400}};

TEST(KeyboardFit, EveryKeyOfEveryLayoutLiesInsideTheControlAtEveryPlace)
{
    testsupport::TestWorkspace isolation;
    const QStringList layouts = sampleLayouts();
    ASSERT_GE(layouts.size(), 5);
    for (const QString& file : layouts) {
        auto data = load(file);
        TKeyboard keyboard(data.get(), nullptr, false);
        // The layout's own extent, read from its keys.
        int right = 0, bottom = 0;
        for (const auto& key : data->Keys) {
            right = qMax(right, key->X + key->Width);
            bottom = qMax(bottom, key->Y + key->Height);
        }
        for (const QSize place : kPlaces) {
            keyboard.resize(place);
            const double expected = qMin(double(place.width()) / (right + 2), double(place.height()) / (bottom + 2));
            EXPECT_DOUBLE_EQ(keyboard.scale(), expected) << file.toStdString();
            for (const auto& key : data->Keys) {
                const QRect rect = keyboard.keyRect(*key);
                const std::string where = file.toStdString() + " " + key->Captions[0].toStdString() + " at "
                                          + std::to_string(place.width()) + "x" + std::to_string(place.height());
                EXPECT_TRUE(keyboard.rect().contains(rect)) << where;
                // Proportions kept: each side within a pixel of the scaled side.
                EXPECT_NEAR(rect.width(), key->Width * expected, 1.0) << where;
                EXPECT_NEAR(rect.height(), key->Height * expected, 1.0) << where;
            }
        }
    }
}

TEST(KeyboardFit, AtItsOwnSizeTheKeyboardIsDrawnUnscaled)
{
    testsupport::TestWorkspace isolation;
    auto data = load(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.resize(keyboard.sizeHint());
    EXPECT_DOUBLE_EQ(keyboard.scale(), 1.0);
    for (const auto& key : data->Keys)
        EXPECT_EQ(keyboard.keyRect(*key), QRect(key->X, key->Y, key->Width, key->Height));
}

TEST(KeyboardFit, TheDrawingFollowsTheScaledKeys)
{
    testsupport::TestWorkspace isolation;
    auto data = load(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"));
    TKeyboard keyboard(data.get(), nullptr, false);
    keyboard.ActivateAll();
    keyboard.resize(409, 163);
    QPalette palette = keyboard.palette();
    palette.setColor(QPalette::Window, Qt::black);
    keyboard.setPalette(palette);
    keyboard.setAutoFillBackground(true);
    QImage shown(keyboard.size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    keyboard.render(&shown);
    // The keys at the right and bottom edges, once cut off, are drawn where
    // their rectangles say: their border and face are there, not background.
    for (const QString& caption : {QStringLiteral("="), QStringLiteral("\\"), QStringLiteral("'")}) {
        const TKeyInfoExt* key = data->getKeyInfo(caption);
        ASSERT_TRUE(key) << caption.toStdString();
        const QRect rect = keyboard.keyRect(*key);
        EXPECT_NE(shown.pixel(rect.topLeft()) & 0xFFFFFF, 0u) << caption.toStdString();
        EXPECT_NE(shown.pixel(rect.bottomRight()) & 0xFFFFFF, 0u) << caption.toStdString();
        EXPECT_NE(shown.pixel(rect.center()) & 0xFFFFFF, 0u) << caption.toStdString();
    }
    // Between two neighbouring keys the background shows: keys do not
    // overlap when scaled.
    // A grid narrower than the control is centred in it.
    int left = keyboard.width(), right = 0;
    for (const auto& key : data->Keys) {
        left = qMin(left, keyboard.keyRect(*key).left());
        right = qMax(right, keyboard.keyRect(*key).right());
    }
    EXPECT_LE(qAbs(left - (keyboard.width() - 1 - right)), 4);
    const QRect q = keyboard.keyRect(*data->getKeyInfo(QStringLiteral("q")));
    const QRect w = keyboard.keyRect(*data->getKeyInfo(QStringLiteral("w")));
    EXPECT_LT(q.right(), w.left());
    EXPECT_EQ(shown.pixel(q.right() + 1, q.center().y()) & 0xFFFFFF, 0u);
}

// Every pixel where a key with captions differs from the same key without
// them: the ink of its captions.
QRect inkDifference(const QImage& with, const QImage& without, QList<QPoint>* points)
{
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
                points->append(QPoint(x, y));
            }
    return box;
}

TEST(KeyCaptions, TheTwoCaptionsOfAKeyStayApartOnEveryLayout)
{
    testsupport::TestWorkspace isolation;
    int twoLevelKeys = 0;
    for (const QString& file : sampleLayouts()) {
        auto data = load(file);
        for (const auto& key : data->Keys) {
            const QString lower = key->getCaption(0);
            const QString upper = key->getCaption(1);
            if (lower.isEmpty() || upper.isEmpty() || lower.left(1).toUpper() == upper || key->PictureKey)
                continue;
            ++twoLevelKeys;
            {
                // Laid out on the key's own grid: a scaled keyboard draws the
                // same layout through a scaled painter.
                typing_data::gui::KeyLook look;
                look.fontFamily = QStringLiteral("DejaVu Sans");
                look.normalFontSize = data->normalFontSize;
                look.smallFontSize = data->smallFontSize;
                look.indexFontSize = data->indexFontSize;
                const typing_data::gui::TwoLevelCaptions places =
                    typing_data::gui::layoutTwoLevelCaptions(upper, lower, look, key->Width, key->Height);
                const std::string where = file.toStdString() + " " + upper.toStdString() + lower.toStdString();
                EXPECT_FALSE(places.upperInk.intersects(places.lowerInk)) << where;
                const QRect keyRect(0, 0, key->Width, key->Height);
                EXPECT_TRUE(keyRect.contains(places.upperInk)) << where;
                EXPECT_TRUE(keyRect.contains(places.lowerInk)) << where;
                // What is drawn is what was laid out: all ink of the key's
                // captions lies in the two places (a pixel of smoothing aside).
                TKeyInfoExt bare = *key;
                bare.Captions.fill(QString());
                bare.prevkey = bare.nextkey = nullptr;
                TKeyInfoExt captioned = bare;
                captioned.Captions[0] = key->Captions[0];
                captioned.Captions[1] = key->Captions[1];
                captioned.Active = true;
                bare.Active = true;
                QList<QPoint> ink;
                inkDifference(typing_data::gui::drawKey(captioned, look), typing_data::gui::drawKey(bare, look), &ink);
                EXPECT_FALSE(ink.isEmpty()) << where;
                const QRect upperZone = places.upperInk.adjusted(-1, -1, 1, 1);
                const QRect lowerZone = places.lowerInk.adjusted(-1, -1, 1, 1);
                int stray = 0;
                for (const QPoint& p : ink)
                    stray += !upperZone.contains(p) && !lowerZone.contains(p);
                EXPECT_EQ(stray, 0) << where;
            }
        }
    }
    EXPECT_GT(twoLevelKeys, 40);
}

// The keys the learners complained about: their two captions are told apart
// by a line of key face, across or along the key.
TEST(KeyCaptions, EqualsPlusAndTheBracketsAreSeparated)
{
    typing_data::gui::KeyLook look;
    look.fontFamily = QStringLiteral("DejaVu Sans");
    struct Case {
        const char* upper;
        const char* lower;
    };
    for (const Case c : {Case{"+", "="}, Case{"{", "["}, Case{"|", "\\"}, Case{"}", "]"}, Case{"\"", "'"}}) {
        const typing_data::gui::TwoLevelCaptions places =
            typing_data::gui::layoutTwoLevelCaptions(QString::fromUtf8(c.upper), QString::fromUtf8(c.lower), look, 32, 32);
        const bool apartVertically = places.upperInk.bottom() < places.lowerInk.top();
        const bool apartSideways = places.upperInk.right() < places.lowerInk.left();
        EXPECT_TRUE(apartVertically || apartSideways) << c.upper << c.lower;
        // The Shift character is the upper one, as printed on keycaps.
        EXPECT_LE(places.upperInk.top(), places.lowerInk.top()) << c.upper << c.lower;
        EXPECT_GE(places.upperFont.pixelSize(), 9) << c.upper << c.lower;
    }
}

} // namespace
