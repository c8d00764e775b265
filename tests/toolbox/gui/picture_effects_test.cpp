// Dark-mode picture effects on small pictures whose every byte is known.
#include "toolbox/gui/picture_effects.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Format_RGB32 pixels are opaque; the test below checks that DimBitmap returns Format_RGB888.
QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// An all-black picture, whose mean luminance is zero, must come out unchanged.
TEST(DimBitmap, AllBlackPictureIsUnchanged)
{
    QImage image = filled(4, 4, Qt::black);
    toolbox::DimBitmap(image, 1.0);
    EXPECT_EQ(at(image, 2, 2), QColor(Qt::black));
}

TEST(DimBitmap, ScaleDependsOnMeanLuminanceOfCountedPixels)
{
    struct Case {
        QColor colour;
        double factor;
        QColor expected;
    };
    // 200 grey: mean 200 > 180 -> 0.33 (66); 150 grey: 0.6 (90); 100: unchanged.
    for (const Case& c : {Case{QColor(200, 200, 200), 1.0, QColor(66, 66, 66)},
                          Case{QColor(150, 150, 150), 1.0, QColor(90, 90, 90)},
                          Case{QColor(100, 100, 100), 1.0, QColor(100, 100, 100)},
                          Case{QColor(100, 100, 100), 1.2, QColor(120, 120, 120)}}) {
        // Five of the six pixels carry the grey and one is magenta; the expected results are the
        // grey times the scale: 200 × 0.33 = 66, 150 × 0.6 = 90, 100 × 1.2 = 120.
        QImage image = filled(3, 2, c.colour);
        image.setPixelColor(0, 0, QColor(255, 0, 255));   // magenta does not count but is scaled
        toolbox::DimBitmap(image, c.factor);
        EXPECT_EQ(at(image, 1, 1), c.expected) << c.colour.name().toStdString();
        // The format is checked in every case, including the one whose colour stays the same.
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
    }
}

TEST(DimBitmap, BrightBytesAreClampedNotWrapped)
{
    // Mean of the counted pixels is low (the dark ones dominate), so a factor
    // of 1.2 pushes the white pixel past 255: it must stay 255.
    QImage image = filled(10, 1, QColor(10, 10, 10));
    // Nine pixels at 10 and one at 250 give a low mean, where the scale is the factor itself: 10 ×
    // 1.2 = 12, while 250 × 1.2 = 300 is held at 255.
    image.setPixelColor(9, 0, QColor(250, 250, 250));
    toolbox::DimBitmap(image, 1.2);
    EXPECT_EQ(at(image, 9, 0), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 0, 0), QColor(12, 12, 12));
}

TEST(DimBitmap, RoundsHalvesToEven)
{
    // Mean of 195 and 125 is 160: scale 0.6 × factor 1.25 = 0.75.
    QImage image = filled(2, 1, QColor(125, 125, 125));
    image.setPixelColor(0, 0, QColor(195, 195, 195));
    toolbox::DimBitmap(image, 1.25);   // scale 0.75: 125 × 0.75 = 93.75 -> 94; 195 × 0.75 = 146.25 -> 146
    EXPECT_EQ(at(image, 1, 0), QColor(94, 94, 94));
    EXPECT_EQ(at(image, 0, 0), QColor(146, 146, 146));
    // A lone pixel of 5 keeps the low-mean scale, so 5 × 0.5 lands exactly halfway at 2.5.
    QImage half = filled(1, 1, QColor(5, 5, 5));
    toolbox::DimBitmap(half, 0.5);   // 2.5 -> 2
    EXPECT_EQ(at(half, 0, 0), QColor(2, 2, 2));
}

TEST(RecolorGlyph, NearBackgroundBecomesBackgroundOthersDarken)
{
    // The first pixel's colour serves as the background that the other pixels are measured
    // against.
    QImage image = filled(3, 1, QColor(10, 20, 30));
    image.setPixelColor(1, 0, QColor(20, 30, 40));     // distance 30 < 40 -> background
    image.setPixelColor(2, 0, QColor(200, 200, 200));  // mean > 150 -> × 0.3
    toolbox::RecolorGlyph(image);
    EXPECT_EQ(at(image, 1, 0), QColor(10, 20, 30));
    // 200 × 0.3 = 60.
    EXPECT_EQ(at(image, 2, 0), QColor(60, 60, 60));
    QImage dark = filled(2, 1, QColor(0, 0, 0));
    dark.setPixelColor(1, 0, QColor(100, 100, 100));   // mean <= 150 -> × 0.55
    toolbox::RecolorGlyph(dark);
    // 100 × 0.55 = 55; the black pixel matches the background and stays black.
    EXPECT_EQ(at(dark, 1, 0), QColor(55, 55, 55));
}

TEST(ShadeBitmap, GradientsByDirection)
{
    struct Case {
        int direction;
        QPoint point;
        int expected;   // byte of the 0x44 (68) grey after scaling
    };
    // 4×4 picture: w2 = h2 = 2.
    for (const Case& c : {Case{0, {0, 0}, 68}, Case{0, {2, 0}, 34}, Case{1, {0, 3}, 17},
                          Case{2, {1, 0}, 17}, Case{3, {0, 2}, 34}, Case{4, {0, 2}, 68},
                          Case{4, {0, 0}, 0}, Case{5, {3, 0}, 34}, Case{6, {0, 2}, 0},
                          Case{7, {0, 0}, 68}, Case{9, {1, 1}, 68}}) {
        QImage image = filled(4, 4, Qt::white);
        // With false, the white picture is not drawn over the grey, so the red byte read back is
        // the gradient alone: 68, its half 34, its quarter 17, or 0.
        toolbox::ShadeBitmap(image, c.direction, false);
        EXPECT_EQ(at(image, c.point.x(), c.point.y()).red(), c.expected)
            << "direction " << c.direction << " at " << c.point.x() << "," << c.point.y();
    }
}

TEST(ShadeBitmap, KeepPictureDrawsItOverTheGrey)
{
    // With true, the picture's own 100 grey is drawn over the gradient and is what is read back.
    QImage image = filled(2, 2, QColor(100, 100, 100));
    toolbox::ShadeBitmap(image, 8, true);
    EXPECT_EQ(at(image, 1, 1), QColor(100, 100, 100));
}

TEST(ShadeBitmap, PicturesTooSmallForAMiddleDoNotBreak)
{
    // A 1×1 picture has no middle; directions 4 and 5 must still give the full 68, and 6 and 7
    // give 0.
    for (int direction : {4, 5, 6, 7}) {
        QImage image = filled(1, 1, Qt::white);
        toolbox::ShadeBitmap(image, direction, false);
        const int expected = direction <= 5 ? 68 : 0;
        EXPECT_EQ(at(image, 0, 0).red(), expected) << direction;
    }
    // A null image must pass through ShadeImage without harm and stay null.
    QImage empty;
    toolbox::ShadeImage(empty, 0);
    EXPECT_TRUE(empty.isNull());
}

TEST(DarkenBorder, OnlyBrightPixelsNearTheEdgeTurnBlack)
{
    QImage image = filled(8, 8, QColor(200, 200, 200));
    image.setPixelColor(0, 0, QColor(60, 60, 60));   // not above the threshold
    toolbox::DarkenBorder(image, 70);
    EXPECT_EQ(at(image, 0, 0), QColor(60, 60, 60));
    // (2,4) near the left edge turns black, while (3,4) and (4,3) count as inner pixels and keep
    // 200.
    EXPECT_EQ(at(image, 2, 4), QColor(Qt::black));
    EXPECT_EQ(at(image, 5, 4), QColor(Qt::black));   // x > w - 4
    EXPECT_EQ(at(image, 3, 4), QColor(200, 200, 200));
    EXPECT_EQ(at(image, 4, 3), QColor(200, 200, 200));
}

TEST(DarkButtonDrawing, AppliesEffectsOnlyWhenOn)
{
    toolbox::ButtonPictures button;
    button.states[0] = filled(8, 8, QColor(200, 200, 200));
    button.glyph = filled(2, 1, QColor(0, 0, 0));
    button.glyph.setPixelColor(1, 0, QColor(200, 200, 200));
    button.fontColor = Qt::red;
    // With false, nothing changes and the centre keeps 200.
    toolbox::DarkButtonDrawing(button, false);
    EXPECT_EQ(at(button.states[0], 4, 4), QColor(200, 200, 200));
    // The unqualified call is found through argument-dependent lookup, because ButtonPictures is
    // in toolbox.
    DarkButtonDrawing(button, true);
    // The font colour set before the call is expected in storedFontColor.
    EXPECT_EQ(button.storedFontColor, QColor(Qt::red));
    EXPECT_EQ(at(button.states[0], 0, 0), QColor(Qt::black));
    // The state picture is dimmed as in DimBitmap's 200 case (66) and its edge is blackened as by
    // DarkenBorder; the glyph's bright pixel is recoloured to 200 × 0.3 = 60.
    EXPECT_EQ(at(button.states[0], 4, 4), QColor(66, 66, 66));
    EXPECT_EQ(at(button.glyph, 1, 0), QColor(60, 60, 60));
    // A state picture left null stays null.
    EXPECT_TRUE(button.states[1].isNull());
}

} // namespace

namespace {

// A badge drawn on a transparent ground: dimming changes its colours, never
// its ground, which would otherwise show as a black square on the dark page.
TEST(DimPicture, KeepsATransparentGroundAndThePixelDensity)
{
    // ARGB32 with a transparent fill and a device pixel ratio of 2, both of which the dimmed
    // pixmap must keep.
    QImage drawn(4, 4, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    drawn.setPixelColor(1, 1, QColor(200, 200, 200));
    drawn.setDevicePixelRatio(2);
    QPixmap picture = QPixmap::fromImage(drawn);
    // DimPicture works on a pixmap, which is converted back to an image for the checks.
    toolbox::DimPicture(picture, 1.0);
    const QImage dimmed = picture.toImage();
    EXPECT_EQ(dimmed.devicePixelRatio(), 2);
    EXPECT_EQ(dimmed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(dimmed.pixelColor(3, 2).alpha(), 0);
    // Only the drawn pixel is opaque; a corner and an inner undrawn pixel keep alpha 0.
    EXPECT_EQ(dimmed.pixelColor(1, 1).alpha(), 255);
    // The colour itself is dimmed as on an opaque picture.
    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    opaque.setPixelColor(1, 1, QColor(200, 200, 200));
    toolbox::DimBitmap(opaque, 1.0);
    // The dimmed colour must equal what DimBitmap gives for the same pixel on black, so the
    // transparent ground does not change the colour.
    EXPECT_EQ(dimmed.pixelColor(1, 1).rgb(), opaque.pixelColor(1, 1).rgb());
}

} // namespace
