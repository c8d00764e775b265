// The typing areas as painted: the cursor arrow, the red error underline,
// the mark lines, vanished words and the caret, read back from grabbed
// pictures. Set KORVALA_CANVAS_SHOTS to a folder to keep the pictures
// (light and dark) for a look.
#include "drill_engine/dark_mode.h"
#include "drill_engine/look.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "drill_engine/win_color.h"
#include "drill_engine/word_view_canvas.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace drill_engine;

QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether any pixel of the rectangle has exactly this colour.
bool anyPixel(const QImage& image, const QRect& rect, const QColor& color)
{
    for (int y = qMax(0, rect.top()); y <= qMin(image.height() - 1, rect.bottom()); ++y)
        for (int x = qMax(0, rect.left()); x <= qMin(image.width() - 1, rect.right()); ++x)
            if (QColor(image.pixel(x, y)) == color)
                return true;
    return false;
}

// Whether every pixel of the rectangle has this colour.
bool allPixels(const QImage& image, const QRect& rect, const QColor& color)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (QColor(image.pixel(x, y)) != color)
                return false;
    return true;
}

void focusIn(QWidget& widget, bool in)
{
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
    QApplication::sendEvent(&widget, &event);
}

TEST(CanvasPaint, CharacterCursorArrowAndErrorUnderline)
{
    TViewCanvas canvas;
    canvas.resize(400, 60);
    canvas.setBar(brCharBar);
    canvas.SetText(QStringLiteral("abc def"), 0);
    canvas.MoveNext();   // the cursor on "b"
    const QFontMetrics metrics(look::canvasFont());
    const int x = canvas.LeftMargin + metrics.horizontalAdvance(QStringLiteral("a"));
    const int mid = 2 + 9;   // row top + Round(17 x 0.5)
    QImage image = picture(canvas);
    // Inside the arrow, which points at the cursor from the left.
    EXPECT_EQ(QColor(image.pixel(x - 10, mid)), winColor(canvas.CursorColor));
    EXPECT_EQ(QColor(image.pixel(x - 13, mid - 6)), winColor(canvas.CursorColor));
    // The typed "a" is gone: the square before the arrow is background.
    EXPECT_FALSE(anyPixel(image, QRect(canvas.LeftMargin, 2, x - 14 - canvas.LeftMargin, 17), winColor(canvas.FontColor)));
    EXPECT_FALSE(anyPixel(image, QRect(0, 0, 400, 60), QColor(255, 0, 0)));

    canvas.DrawErrornow();
    image = picture(canvas);
    EXPECT_TRUE(anyPixel(image, QRect(x, 2, metrics.horizontalAdvance(QStringLiteral("b")), 20), QColor(255, 0, 0)));
    // Only the cursor text turns red, not the rest of the word.
    EXPECT_FALSE(anyPixel(image, QRect(x + metrics.horizontalAdvance(QStringLiteral("b")) + 1, 2, 300, 20),
                          QColor(255, 0, 0)));
    canvas.MoveNext();
    image = picture(canvas);
    EXPECT_FALSE(anyPixel(image, QRect(0, 0, 400, 60), QColor(255, 0, 0)));
}

TEST(CanvasPaint, MarksUnderTypedWordsAndTheCaret)
{
    TTypingCanvas canvas;
    canvas.resize(400, 80);
    for (QChar c : QStringLiteral("abc"))
        canvas.AddChar(c);
    canvas.NextWord(sprSpace, wmUnderLineSolid);
    const QFontMetrics metrics(look::canvasFont());
    const int width = metrics.horizontalAdvance(QStringLiteral("abc"));
    QImage image = picture(canvas);
    // Two solid lines at RowTop(1) + 17 = 19 and 20.
    EXPECT_TRUE(allPixels(image, QRect(3, 19, width, 2), winColor(canvas.UnderlineColor)));
    EXPECT_FALSE(anyPixel(image, canvas.caretRect(), winColor(canvas.FontColor)));

    focusIn(canvas, true);
    EXPECT_TRUE(canvas.caretShown());
    image = picture(canvas);
    EXPECT_TRUE(allPixels(image, canvas.caretRect(), winColor(canvas.FontColor)));
    focusIn(canvas, false);
    EXPECT_FALSE(canvas.caretShown());
    image = picture(canvas);
    EXPECT_FALSE(anyPixel(image, canvas.caretRect(), winColor(canvas.FontColor)));
}

TEST(CanvasPaint, WordModeUnderlinesTheActiveWordAndDimsTheDone)
{
    TViewCanvas canvas;
    canvas.resize(400, 60);
    canvas.SetText(QStringLiteral("abc def ghi"), 0);
    canvas.MoveNext();
    const QFontMetrics metrics(look::canvasFont());
    const TWordInfo& done = canvas.WordList[0];
    const TWordInfo& active = canvas.WordList[1];
    const QImage image = picture(canvas);
    EXPECT_TRUE(anyPixel(image, QRect(done.X, 2, metrics.horizontalAdvance(done.Text), 20), winColor(canvas.DimColor)));
    // The underline of the active word is a full run of its colour.
    bool underlined = false;
    for (int y = 2 + metrics.ascent(); y < 2 + 20 && !underlined; ++y)
        underlined = allPixels(image, QRect(active.X + 1, y, metrics.horizontalAdvance(active.Text) - 2, 1),
                               winColor(canvas.ActiveColor));
    EXPECT_TRUE(underlined);
}

// The three canvases on one page, as a drill shows them.
struct Page {
    QWidget page;
    TViewCanvas* model;
    TTypingCanvas* typed;
    TWordViewCanvas* single;
    TViewCanvas* chars;

    Page()
    {
        page.resize(520, 330);
        page.setAutoFillBackground(true);
        QPalette colors = page.palette();
        colors.setColor(QPalette::Window, look::drillBackColor());
        page.setPalette(colors);
        auto* layout = new QVBoxLayout(&page);
        model = new TViewCanvas(&page);
        chars = new TViewCanvas(&page);
        typed = new TTypingCanvas(&page);
        single = new TWordViewCanvas(&page);
        for (TExerciseCanvas* canvas : std::initializer_list<TExerciseCanvas*>{model, chars, typed, single})
            canvas->setColor(0xFFFFFF);
        model->setFixedHeight(74);
        chars->setFixedHeight(50);
        typed->setFixedHeight(74);
        single->setFixedHeight(40);
        layout->addWidget(model);
        layout->addWidget(chars);
        layout->addWidget(typed);
        layout->addWidget(single);
        page.show();
        QApplication::processEvents();

        model->SetText(QStringLiteral("The quick brown fox\r\njumps over the lazy dog. Pack my box with five "
                                      "dozen liquor jugs."),
                       0);
        for (int i = 0; i < 3; ++i)
            model->MoveNext();
        model->WordList[5].Mark = wmUnderLineDot;

        chars->setBar(brCharBar);
        chars->SetText(QString::fromUtf8("कि नमस्ते type\r\nhere"), 0);
        chars->MoveNext();
        chars->MoveNext();
        chars->MoveNext();
        chars->DrawErrornow();

        for (QChar c : QStringLiteral("The"))
            typed->AddChar(c);
        typed->NextWord(sprSpace, wmNone);
        for (QChar c : QStringLiteral("quikc"))
            typed->AddChar(c);
        typed->NextWord(sprSpace, wmUnderLineSolid);
        for (QChar c : QStringLiteral("brown"))
            typed->AddChar(c);
        typed->NextWord(sprEnter, wmNone);
        for (QChar c : QStringLiteral("ju"))
            typed->AddChar(c);
        focusIn(*typed, true);

        single->FinishChar = QChar(13);
        single->setText(QStringLiteral("fjfj"));
        single->NextChar();
    }

    // The dark walk recolours the faces and the control font; the drills
    // that own the canvases give them their dark text colours.
    void darken()
    {
        DarkModeCache cache;
        ApplyDarkModeToControl(&page, true, cache);
        for (TExerciseCanvas* canvas : std::initializer_list<TExerciseCanvas*>{model, chars, typed, single}) {
            const quint32 light = canvas->FontColor;
            const quint32 dark = toWinColor(canvas->palette().color(QPalette::WindowText));
            canvas->FontColor = dark;
            canvas->ActiveColor = dark;
            for (TWordInfo& word : canvas->WordList)
                if (word.Color == light)
                    word.Color = dark;
            canvas->update();
        }
    }
};

TEST(CanvasPaint, PagePicturesLightAndDark)
{
    const QString folder = qEnvironmentVariable("KORVALA_CANVAS_SHOTS");
    for (bool dark : {false, true}) {
        Page page;
        if (dark)
            page.darken();
        const QImage image = page.page.grab().toImage();
        ASSERT_FALSE(image.isNull());
        // The typed words are drawn in the font colour on the canvas face.
        const QRect typedArea = page.typed->geometry();
        EXPECT_TRUE(anyPixel(image.convertToFormat(QImage::Format_RGB32), typedArea,
                             winColor(page.typed->FontColor)))
            << dark;
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(dark ? QStringLiteral("canvas-dark.png") : QStringLiteral("canvas-light.png")));
    }
}

} // namespace
