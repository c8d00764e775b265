/*
 * Paints the Clouds and cloud race scenes into a back buffer. Each scene fills the sky and draws
 * every cloud's picture, chosen by kind (and in Clouds also by state), then a rounded yellow focus
 * frame and the word under the picture. The race also adds a yellow points tag on valuable clouds
 * and draws the power-up boxes. Words are rendered once into outlined images by CloudWordCache and
 * copied onto the scene each frame. cloudMeasure gives the rules the same picture and text sizes
 * that the painting uses.
 */
#include "drill_engine/cloud_paint.h"

#include "drill_engine/bubble_stg.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_run/wordtris_rules.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace drill_engine {

namespace {

// $BBGGRR colours.
constexpr quint32 kSky = 0xFF9A95, kCloudTyped = 0xFF3F51;
constexpr quint32 kSlowMotion = 0xFF7800, kDoublePoints = 0x00DC00, kMagnet = 0x3232FF, kClearAll = 0xFF64FF;
constexpr int kCloudPointSize = 14, kRacePointSize = 12;
constexpr int kPowerUpWidth = 45, kPowerUpHeight = 22;

// A thunder cloud darkens with its state: 3 gives dark, 2 gives gray and any other gives white. A
// bonus cloud shows the bonus picture only at state 3, and every other case is white. The picture
// pointers are dereferenced, so all four must be set.
const QImage& pictureOf(const CloudPictures& pictures, const drill_run::TCloud& cloud)
{
    using namespace drill_run::clouds;
    const int state = cloud.State();
    if (cloud.Style == csThunder)
        return state == 3 ? *pictures.dark : state == 2 ? *pictures.gray : *pictures.white;
    if (cloud.Style == csBonus && state == 3)
        return *pictures.bonus;
    return *pictures.white;
}

// Race clouds have no state: a rocket is dark, a golden cloud is bonus and any other style is
// white.
const QImage& pictureOf(const CloudPictures& pictures, const drill_run::TRaceCloud& cloud)
{
    using namespace drill_run::cloudrace;
    return cloud.Style == csRocket ? *pictures.dark : cloud.Style == csGolden ? *pictures.bonus : *pictures.white;
}

// Eight black copies are drawn, one at each one-pixel offset around the text, and then the
// coloured text goes on top, nine drawText calls in all.
void drawOutlined(QPainter& painter, int x, int baseline, const QString& text, const QColor& colour)
{
    painter.setPen(Qt::black);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                painter.drawText(x + dx, baseline + dy, text);
    painter.setPen(colour);
    painter.drawText(x, baseline, text);
}

void drawPowerUp(QPainter& painter, const drill_run::TPowerUp& powerUp)
{
    using namespace drill_run::cloudrace;
    // A power type outside the switch keeps the gray "PWR" box.
    QString label = QStringLiteral("PWR");
    QColor fill = Qt::gray;
    switch (powerUp.PowerType) {
    case puSlowMotion:
        label = QStringLiteral("SLOW");
        fill = winColor(kSlowMotion);
        break;
    case puDoublePoints:
        label = QStringLiteral("  2X");
        fill = winColor(kDoublePoints);
        break;
    case puMagnet:
        label = QStringLiteral(" MAG");
        fill = winColor(kMagnet);
        break;
    case puLightning:
        label = QStringLiteral(" ZAP");
        fill = Qt::yellow;
        break;
    case puClearAll:
        label = QStringLiteral("BOOM");
        fill = winColor(kClearAll);
        break;
    }
    // Power-up positions are floating point and are rounded to the nearest pixel.
    const int x = int(std::lround(powerUp.X)), y = int(std::lround(powerUp.Y));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(fill);
    painter.drawRect(x, y, kPowerUpWidth, kPowerUpHeight);
    QFont font = look::interfaceFont();
    font.setPixelSize(look::pixelsOfPoints(8));
    font.setBold(true);
    painter.setFont(font);
    // The ascent turns the top offset into a baseline. The black copy, one pixel lower right,
    // gives the white label a shadow.
    const int ascent = QFontMetrics(font).ascent();
    painter.setPen(Qt::black);
    painter.drawText(x + 4, y + 5 + ascent, label);
    painter.setPen(Qt::white);
    painter.drawText(x + 3, y + 4 + ascent, label);
}

} // namespace

CloudPictures cloudPictures(const TBubbleStg& stg, bool lowColor)
{
    // Low colour picks the LowColor variants of the same four pictures.
    if (lowColor)
        return {&stg.WhiteCloudLowColor, &stg.GrayCloudLowColor, &stg.DarkCloudLowColor, &stg.BonusCloudLowColor};
    return {&stg.WhiteCloud, &stg.GrayCloud, &stg.DarkCloud, &stg.BonusCloud};
}

QFont cloudWordFont(const QString& word, int pointSize, bool bold)
{
    // The face is chosen per word, depending on whether it is Devanagari.
    return look::gameWordFont(drill_run::wordtris::isDevanagari(word), look::pixelsOfPoints(pointSize), bold);
}

drill_run::CloudMeasure cloudMeasure(const CloudPictures& pictures, int pointSize, bool bold)
{
    drill_run::CloudMeasure measure;
    // Without a white picture the rules get a fixed 80 by 41 size.
    measure.pictureWidth = pictures.white ? pictures.white->width() : 80;
    measure.pictureHeight = pictures.white ? pictures.white->height() : 41;
    // The height is measured once on a fixed Latin sample, so every word gets the same text height
    // whatever its script.
    measure.textHeight = QFontMetrics(cloudWordFont(QStringLiteral("Ty"), pointSize, bold)).height();
    // The width function captures size and boldness by value, so it stays usable after this call,
    // and it picks each word's own font, so a Devanagari word is measured in the Devanagari face.
    measure.textWidth = [pointSize, bold](const QString& word) {
        return QFontMetrics(cloudWordFont(word, pointSize, bold)).horizontalAdvance(word);
    };
    return measure;
}

const QImage& CloudWordCache::image(const QString& word, int typingIndex, const QFont& font, const QColor& typed,
                                    const QColor& untyped)
{
    // The split is 1-based: with split 3, "cloud" is drawn as "cl" typed and "oud" untyped.
    const int split = drill_run::wordtris::SplitPoint(word, typingIndex);
    // The key holds the split, not typingIndex, so indexes that map to the same split share one
    // image; a change of font or of either colour makes a new entry.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(word)
                            .arg(split)
                            .arg(font.key())
                            .arg(typed.rgba())
                            .arg(untyped.rgba());
    auto found = images_.constFind(key);
    if (found != images_.constEnd())
        return *found;
    // Words come and go with their clouds: an old crop is dropped whole.
    if (images_.size() > 400)
        images_.clear();
    const QString done = word.left(split - 1), rest = word.mid(split - 1);
    const QFontMetrics metrics(font);
    // The image is 2 pixels wider and taller than the text, leaving room for the one-pixel outline
    // on every side; the transparent fill lets only the text cover the sky.
    QImage image(metrics.horizontalAdvance(word) + 2, metrics.height() + 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    const int baseline = 1 + metrics.ascent();
    drawOutlined(painter, 1, baseline, done, typed);
    // The untyped part starts where the typed part's advance ends, so the two pieces join with no
    // gap.
    drawOutlined(painter, 1 + metrics.horizontalAdvance(done), baseline, rest, untyped);
    painter.end();
    // insert returns the stored copy, and the reference handed out points into the hash.
    return *images_.insert(key, image);
}

void DrawCloudWord(QPainter& painter, CloudWordCache& cache, const QString& word, int typingIndex, const QFont& font,
                   int left, int width, int top, const QColor& typed, const QColor& untyped)
{
    const QImage& image = cache.image(word, typingIndex, font, typed, untyped);
    // The image width less 2 is the text width, and the -1 moves the outline out so the text
    // itself is centred. For example, with width 80 and text 50 (image 52), the image goes at
    // left+14 and the text starts at left+15.
    painter.drawImage(left + (width - (image.width() - 2)) / 2 - 1, top - 1, image);
}

QColor cloudSky(bool dark)
{
    // The dark page keeps a night sky, deep enough for the white words.
    return dark ? QColor(0x22, 0x27, 0x4A) : winColor(kSky);
}

QColor cloudTypedColor(bool dark)
{
    return dark ? QColor(0x9C, 0x90, 0xFF) : winColor(kCloudTyped);
}

void PaintCloudScene(QImage& back, const QColor& sky, const QColor& typed, const drill_run::CloudGame& game,
                     const CloudPictures& pictures, CloudWordCache& words)
{
    // The whole scene is refilled each frame, so nothing from the previous frame remains.
    back.fill(sky);
    QPainter painter(&back);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<drill_run::TCloud>& clouds = game.Clouds();
    for (int i = 0; i < clouds.size(); ++i) {
        const drill_run::TCloud& cloud = clouds[i];
        const QImage& picture = pictureOf(pictures, cloud);
        // The picture is centred in the cloud's Width, which may differ from the picture's own
        // width.
        const int x = cloud.X + (cloud.Width - picture.width()) / 2;
        painter.drawImage(x, cloud.Y, picture);
        if (i == game.FocusIndex) {
            painter.setPen(QPen(Qt::yellow, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRect(QPoint(x - 3, cloud.Y - 3), QPoint(x + picture.width() + 4, cloud.Y + picture.height() + 3)),
                                    5, 5);
        }
        // Only a state 3 cloud shows its word: 2 pixels below the picture, with the typed part in
        // `typed` and the rest in white.
        if (cloud.State() == 3)
            DrawCloudWord(painter, words, cloud.Word, cloud.TypingIndex, cloudWordFont(cloud.Word, kCloudPointSize, false), cloud.X,
                          cloud.Width, cloud.Y + picture.height() + 2, typed, Qt::white);
    }
}

void PaintRaceScene(QImage& back, const QColor& sky, const drill_run::CloudRace& race, const CloudPictures& pictures,
                    CloudWordCache& words)
{
    back.fill(sky);
    QPainter painter(&back);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& clouds = race.Clouds();
    // The points font is set up once per frame, outside the per-cloud drawing.
    QFont pointsFont = look::interfaceFont();
    pointsFont.setPixelSize(look::pixelsOfPoints(9));
    pointsFont.setBold(true);
    const int pointsAscent = QFontMetrics(pointsFont).ascent();
    const auto draw = [&](const drill_run::TRaceCloud& cloud, bool focused) {
        const QImage& picture = pictureOf(pictures, cloud);
        const int x = int(std::lround(cloud.X)), y = int(std::lround(cloud.Y));
        painter.drawImage(x, y, picture);
        if (focused) {
            painter.setPen(QPen(Qt::yellow, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRect(QPoint(x - 3, y - 3), QPoint(x + picture.width() + 4, y + picture.height() + 4)), 8, 8);
        }
        // Every race word is drawn bold at kRacePointSize, 4 pixels under its picture, with the
        // typed part in green.
        DrawCloudWord(painter, words, cloud.Word, cloud.TypingIndex, cloudWordFont(cloud.Word, kRacePointSize, true), x,
                      picture.width(), y + picture.height() + 4, QColor(0x00, 0xC0, 0x00), Qt::white);
        // Only clouds worth more than 10 points get a "+value" tag.
        if (cloud.PointValue > 10) {
            painter.setFont(pointsFont);
            painter.setPen(Qt::yellow);
            painter.drawText(x + 5, y - 1 + pointsAscent, QStringLiteral("+%1").arg(cloud.PointValue));
        }
    };
    for (size_t i = 0; i < clouds.size(); ++i)
        draw(*clouds[i], int(i) == race.FocusIndex);
    // The focused cloud once more on top of its neighbours.
    if (race.FocusIndex >= 0 && size_t(race.FocusIndex) < clouds.size())
        draw(*clouds[size_t(race.FocusIndex)], true);
    // Power-ups are drawn last, above every cloud.
    for (const auto& powerUp : race.PowerUps())
        drawPowerUp(painter, *powerUp);
}

} // namespace drill_engine
