// The cloud games' pictures and painting: the holder's cloud pictures and
// lamps, light and dark, stand out from their sky; a word is drawn only once
// its cloud shows it, with its typed part in the typed colour; the focus
// frame surrounds the focused cloud; drawn words are kept and redrawn after
// a key.
#include "drill_engine/bubble_stg.h"
#include "drill_engine/cloud_paint.h"
#include "drill_run/cloud_rules.h"

#include "support/contrast.h"
#include "support/platform/scripted_random.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using drill_engine::CloudPictures;

TEST(CloudPaint, PicturesStandOutFromTheirSky)
{
    for (const bool dark : {false, true}) {
        const drill_engine::TBubbleStg stg(dark);
        const QColor sky = drill_engine::cloudSky(dark);
        for (const bool lowColor : {false, true}) {
            const CloudPictures p = drill_engine::cloudPictures(stg, lowColor);
            for (const QImage* picture : {p.white, p.gray, p.dark, p.bonus}) {
                EXPECT_EQ(picture->size(), QSize(103, 41));
                // Mostly opaque, with an edge that shows against the sky.
                EXPECT_GT(testsupport::inkContrast(*picture, sky), 1.5) << dark << lowColor;
                QImage onSky(picture->size(), QImage::Format_RGB32);
                onSky.fill(sky);
                QPainter(&onSky).drawImage(0, 0, *picture);
                EXPECT_GT(testsupport::strongestContrast(onSky, onSky.rect(), sky), 3.0) << dark << lowColor;
            }
            // The three states differ.
            EXPECT_NE(*p.white, *p.gray);
            EXPECT_NE(*p.gray, *p.dark);
            EXPECT_NE(*p.white, *p.bonus);
        }
        EXPECT_EQ(stg.CloudOff.size(), QSize(21, 20));
        EXPECT_EQ(stg.CloudOn.size(), QSize(21, 20));
        EXPECT_NE(stg.CloudOff, stg.CloudOn);
    }
}

struct Scene {
    testsupport::ScriptedRandom random;
    drill_engine::TBubbleStg stg{false};
    CloudPictures pictures = drill_engine::cloudPictures(stg, false);
    drill_run::CloudGame game{random, 778, 363, drill_engine::cloudMeasure(pictures, 14, false),
                              [] { return QStringLiteral("WWWW"); }};
    drill_engine::CloudWordCache words;
    QImage back{778, 363, QImage::Format_RGB32};
    const QColor sky = drill_engine::cloudSky(false);

    Scene()
    {
        game.Reset();
        quint32 now = 0;
        // A bonus cloud showing its word at 588, a thunder cloud not yet at
        // 678, a bonus cloud not yet at 768.
        for (int i = 0; i < 191; ++i)
            game.Frame(now += 25);
    }
    void paint() { drill_engine::PaintCloudScene(back, sky, drill_engine::cloudTypedColor(false), game, pictures, words); }
    // Pixels of `colour` (near enough) in the band below the cloud's picture.
    int wordPixels(const drill_run::TCloud& cloud, const QColor& colour) const
    {
        int n = 0;
        for (int y = cloud.Y + 41; y < std::min(cloud.Y + cloud.Height + 2, back.height()); ++y)
            for (int x = std::max(cloud.X, 0); x < std::min(cloud.X + cloud.Width, back.width()); ++x) {
                const QColor c = back.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 40)
                    ++n;
            }
        return n;
    }
};

TEST(CloudPaint, WordsShowOnlyPastTheirLineTypedPartInItsColour)
{
    Scene s;
    ASSERT_EQ(s.game.Clouds().size(), 3);
    const drill_run::TCloud& bonus = s.game.Clouds()[0];
    const drill_run::TCloud& thunder = s.game.Clouds()[1];
    ASSERT_EQ(bonus.State(), 3);
    ASSERT_EQ(thunder.State(), 1);
    s.paint();
    const QColor typed(0x51, 0x3F, 0xFF);
    EXPECT_GT(s.wordPixels(bonus, Qt::white), 20);
    EXPECT_EQ(s.wordPixels(bonus, typed), 0);
    EXPECT_EQ(s.wordPixels(thunder, Qt::white), 0);
    // Two letters typed: some of the word turns to the typed colour.
    s.game.Key(u'W', 0);
    s.game.Key(u'W', 0);
    s.paint();
    EXPECT_GT(s.wordPixels(s.game.Clouds()[0], typed), 10);
    EXPECT_GT(s.wordPixels(s.game.Clouds()[0], Qt::white), 10);
}

TEST(CloudPaint, FocusFrameSurroundsTheFocusedCloud)
{
    Scene s;
    s.paint();
    const auto framed = [&](const drill_run::TCloud& c) {
        // The frame's top edge 3 pixels above the picture, across its middle.
        const int x = c.X + (c.Width - 103) / 2 + 50;
        return x >= 0 && x < s.back.width() && s.back.pixelColor(x, c.Y - 3) == QColor(Qt::yellow);
    };
    EXPECT_TRUE(framed(s.game.Clouds()[0]));
    EXPECT_FALSE(framed(s.game.Clouds()[1]));
    s.game.Key(u' ', 0);
    s.paint();
    EXPECT_FALSE(framed(s.game.Clouds()[0]));
    EXPECT_TRUE(framed(s.game.Clouds()[1]));
}

TEST(CloudPaint, DrawnWordsAreKeptPerTypedPart)
{
    drill_engine::CloudWordCache cache;
    const QFont font = drill_engine::cloudWordFont(QStringLiteral("rain"), 14, false);
    const QImage& a = cache.image(QStringLiteral("rain"), 1, font, Qt::blue, Qt::white);
    const QImage& b = cache.image(QStringLiteral("rain"), 1, font, Qt::blue, Qt::white);
    EXPECT_EQ(&a, &b);
    const QImage c = cache.image(QStringLiteral("rain"), 3, font, Qt::blue, Qt::white);
    EXPECT_EQ(c.size(), a.size());
    EXPECT_NE(c, a);
    // A Devanagari vowel sign stays with its letter: typing up to it gives
    // the same picture as before it.
    const QString word = QStringLiteral(u"\u0915\u093F\u0924");
    const QFont devanagari = drill_engine::cloudWordFont(word, 14, false);
    const QImage one = cache.image(word, 2, devanagari, Qt::blue, Qt::white);
    const QImage before = cache.image(word, 1, devanagari, Qt::blue, Qt::white);
    EXPECT_EQ(one, before);
    EXPECT_NE(cache.image(word, 3, devanagari, Qt::blue, Qt::white), before);
}

} // namespace
