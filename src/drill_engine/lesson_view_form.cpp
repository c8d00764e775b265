/*
 * Builds the widget tree of the lesson, review and lesson-done pages at fixed pixel positions,
 * plus eight row pixmaps. Small helpers create each label, button and gauge with its parent,
 * object name, geometry, font and text, so every child belongs to the Qt parent chain and is freed
 * with this form. LessonPanel holds the shadings, the lesson name, the navigation row and a
 * two-page info stack. LessonDonePanel is a separate sibling panel. The colour methods only change
 * palettes and background filling, and lessonPanelTakesParentColor reads back the
 * autoFillBackground flag that the two setters toggle.
 */
#include "drill_engine/lesson_view_form.h"

#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "toolbox/language.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace drill_engine {

namespace {

constexpr quint32 kBandColor = 0xFAE5D5;
constexpr quint32 kNaviColor = 0xE37015;
constexpr QSize kRowPicture{350, 34};

// A row background: a soft band with a border, its accent on the left.
QPixmap rowPicture(const QColor& fill, const QColor& accent, const QColor& border)
{
    // drawRect with a one-pixel pen covers one pixel more than its size, so the border is drawn
    // one pixel smaller. On the 350 by 34 picture it runs from 0 to 349 and 0 to 33, and the
    // accent fills x 1 to 6, y 1 to 32 inside it.
    QPixmap pic(kRowPicture);
    pic.fill(fill);
    QPainter p(&pic);
    p.setPen(border);
    p.drawRect(0, 0, pic.width() - 1, pic.height() - 1);
    p.fillRect(1, 1, 6, pic.height() - 2, accent);
    return pic;
}

// A top-edge shading: from a pale blue-grey down to white.
QPixmap shading()
{
    // The pixmap is not cleared first, because the gradient fillRect below covers every pixel of
    // its 4 by 32 area.
    QPixmap picture(4, 32);
    QPainter painter(&picture);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(0xEC, 0xEF, 0xF3));
    g.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), g);
    return picture;
}

QLabel* label(QWidget* parent, const char* name, const QRect& rect, const QString& text = {})
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(rect);
    l->setFont(look::interfaceFont());
    l->setText(text);
    return l;
}

TSpeedButton2* button(QWidget* parent, const char* name, const QRect& rect, const QString& text = {})
{
    auto* b = new TSpeedButton2(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(rect);
    b->setFont(look::buttonFont());
    b->setText(text);
    return b;
}

QProgressBar* gauge(QWidget* parent, const char* name, const QRect& rect, bool withText)
{
    auto* g = new QProgressBar(parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(rect);
    // With a range of 0 to 100 the value is a percentage. withText false leaves the bar without
    // its own text.
    g->setRange(0, 100);
    g->setValue(0);
    g->setTextVisible(withText);
    return g;
}

} // namespace

void TLessonViewStg::setGaugeColor(QProgressBar* gauge, const QColor& color)
{
    // Only the Highlight role of the gauge's current palette changes; its other colours stay as
    // they were.
    QPalette pal = gauge->palette();
    pal.setColor(QPalette::Highlight, color);
    gauge->setPalette(pal);
}

void TLessonViewStg::lessonPanelTakeParentColor()
{
    // With filling off and a default palette, the parent's background shows through and
    // lessonPanelTakesParentColor returns true.
    LessonPanel->setAutoFillBackground(false);
    LessonPanel->setPalette(QPalette());
}

void TLessonViewStg::setLessonPanelColor(const QColor& color)
{
    QPalette pal = LessonPanel->palette();
    pal.setColor(QPalette::Window, color);
    LessonPanel->setPalette(pal);
    LessonPanel->setAutoFillBackground(true);
}

TLessonViewStg::TLessonViewStg(const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    setObjectName(QStringLiteral("LessonViewStg"));

    LessonPanel = new QWidget(this);
    LessonPanel->setObjectName(QStringLiteral("LessonPanel"));
    LessonPanel->setGeometry(0, 0, 593, 528);
    // First in the panel, so that everything else lies above them.
    TopShadingPic = new TImageBox(LessonPanel);
    TopShadingPic->setObjectName(QStringLiteral("TopShadingPic"));
    TopShadingPic->setGeometry(0, 0, 593, 40);
    TopShadingPic->setPicture(shading());
    BottomShadingPic = new TImageBox(LessonPanel);
    BottomShadingPic->setObjectName(QStringLiteral("BottomShadingPic"));
    BottomShadingPic->setGeometry(0, 498, 593, 30);
    // The bottom shading covers y 498 to 528, the panel's last 30 pixels. The vertical flip puts
    // the pale end of the gradient on the panel's bottom edge.
    BottomShadingPic->setPicture(shading().transformed(QTransform().scale(1, -1)));
    LessonNameLbl = label(LessonPanel, "LessonNameLbl", {16, 100, 561, 25});
    LessonNameLbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont nameFont = look::interfaceFont();
    nameFont.setPixelSize(21);
    LessonNameLbl->setFont(nameFont);
    CompletedBtn = button(LessonPanel, "CompletedBtn", {490, 300, 90, 64}, shown.T(1801));
    NextLessonBtn = button(LessonPanel, "NextLessonBtn", {490, 364, 90, 30});
    NextLessonBtn->hide();
    PrevLessonBtn = button(LessonPanel, "PrevLessonBtn", {16, 364, 90, 30});
    PrevLessonBtn->hide();
    Shape9 = new TShapeBox(LessonPanel);
    Shape9->setObjectName(QStringLiteral("Shape9"));
    // Shape9 is created before InfoPanel, so as an earlier sibling it lies under it. Its area,
    // from y 432 down, encloses InfoPanel's 442 to 521.
    Shape9->setGeometry(2, 432, 591, 115);
    Shape9->setBrushColor(winColor(kBandColor));

    NaviPanel = new QWidget(LessonPanel);
    NaviPanel->setObjectName(QStringLiteral("NaviPanel"));
    NaviPanel->setGeometry(16, 48, 577, 33);
    auto* line = new TShapeBox(NaviPanel);
    // A 2-pixel line at y 31, just under the 30-pixel-high buttons, spans the row's 561 pixels.
    line->setGeometry(0, 31, 561, 2);
    line->setBrushColor(winColor(kNaviColor));
    QFont naviFont = look::interfaceFont();
    naviFont.setPixelSize(15);
    naviFont.setBold(true);
    // x moves on by each button's width plus a 1-pixel gap. Buttons 1 to 9 are 28 wide and 10 to
    // 18 are 32 wide, so after nine buttons x is 261 and the 18th ends at 557, inside the line's
    // 561.
    int x = 0;
    for (int n = 1; n <= kLessonButtons; ++n) {
        const int width = n < 10 ? 28 : 32;
        TSpeedButton2* b = button(NaviPanel, "", {x, 0, width, 30});
        // The helper gets an empty name. The real object name, LessonNavi1 to LessonNavi18, is set
        // here from the button's number.
        b->setObjectName(QStringLiteral("LessonNavi%1").arg(n));
        b->setText(QString::number(n));
        b->setFont(naviFont);
        b->setNormalColor(winColor(kBandColor));
        b->setAutoFillBackground(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, winColor(kNaviColor));
        pal.setColor(QPalette::Window, winColor(kNaviColor));
        b->setPalette(pal);
        LessonNavi[size_t(n - 1)] = b;
        x += width + 1;
    }

    InfoPanel = new QStackedWidget(LessonPanel);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setGeometry(16, 442, 561, 79);
    InfoPanel->hide();
    // The page has no parent until addWidget makes the stack its owner. Pages are indexed 0 and 1
    // in the order they are added.
    auto* progressPage = new QWidget;
    Courselbl = label(progressPage, "Courselbl", {0, 4, 200, 20}, shown.T(1798));
    CourseProgressBar = gauge(progressPage, "CourseProgressBar", {0, 28, 249, 20}, false);
    // Both labels are children of the bar and are drawn over it, since the bar's own text is off.
    // CourseLeft spans 145 to 245 of the 249-pixel bar and is right-aligned.
    CourseDone = label(CourseProgressBar, "CourseDone", {4, 0, 100, 20});
    CourseLeft = label(CourseProgressBar, "CourseLeft", {145, 0, 100, 20});
    CourseLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ContentsBtn = button(progressPage, "ContentsBtn", {300, 24, 80, 28}, shown.T(1799));
    ChangeCourseBtn = button(progressPage, "ChangeCourseBtn", {390, 24, 80, 28}, shown.T(1793));
    DurationBtn = button(progressPage, "DurationBtn", {480, 24, 80, 28}, shown.T(1800));
    for (TSpeedButton2* b : {ContentsBtn, ChangeCourseBtn, DurationBtn})
        b->hide();
    InfoPanel->addWidget(progressPage);

    auto* reviewPage = new QWidget;
    traininglbl = label(reviewPage, "traininglbl", {0, 0, 150, 18}, shown.T(1412));
    beforelbl = label(reviewPage, "beforelbl", {160, 0, 100, 18}, shown.T(1418));
    nowlbl = label(reviewPage, "nowlbl", {280, 0, 100, 18}, shown.T(1419));
    Label8 = label(reviewPage, "Label8", {0, 22, 150, 18}, shown.T(1414));
    Label12 = label(reviewPage, "Label12", {0, 42, 150, 18}, shown.T(1415));
    Label15 = label(reviewPage, "Label15", {0, 62, 150, 18}, shown.T(1416));
    // The gauges stand at y 26, 46 and 66 and are 10 pixels high. Their middles, 31, 51 and 71,
    // meet those of the 18-pixel labels at 22, 42 and 62. x 160 is the before column and x 280 the
    // now column.
    KeyIndexGraph = gauge(reviewPage, "KeyIndexGraph", {160, 26, 100, 10}, false);
    CapitalIndexGraph = gauge(reviewPage, "CapitalIndexGraph", {160, 46, 100, 10}, false);
    WordIndexGraph = gauge(reviewPage, "WordIndexGraph", {160, 66, 100, 10}, false);
    KeyIndexGraph2 = gauge(reviewPage, "KeyIndexGraph2", {280, 26, 100, 10}, false);
    CapitalIndexGraph2 = gauge(reviewPage, "CapitalIndexGraph2", {280, 46, 100, 10}, false);
    WordIndexGraph2 = gauge(reviewPage, "WordIndexGraph2", {280, 66, 100, 10}, false);
    InfoPanel->addWidget(reviewPage);

    LessonDonePanel = new QWidget(this);
    LessonDonePanel->setObjectName(QStringLiteral("LessonDonePanel"));
    LessonDonePanel->setGeometry(0, 0, 778, 528);
    MessageTitleLbl = label(LessonDonePanel, "MessageTitleLbl", {16, 40, 746, 34}, shown.T(1802));
    MessageTitleLbl->setAlignment(Qt::AlignCenter);
    QFont titleFont = look::interfaceFont();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    MessageTitleLbl->setFont(titleFont);
    QPalette white = MessageTitleLbl->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    MessageTitleLbl->setPalette(white);
    MessageTitleLbl->setAutoFillBackground(true);
    // This palette is read back after the white one was set, so it keeps the white text role while
    // adding the band colour.
    QPalette band = MessageTitleLbl->palette();
    band.setColor(QPalette::Window, winColor(kNaviColor));
    MessageTitleLbl->setPalette(band);
    MessageText = label(LessonDonePanel, "MessageText", {16, 84, 746, 24});
    MessageText->setAlignment(Qt::AlignHCenter);
    NextLes = label(LessonDonePanel, "NextLes", {16, 364, 746, 22}, shown.T(1803));
    NextLes->setAlignment(Qt::AlignHCenter);
    NextLessonNameLbl = label(LessonDonePanel, "NextLessonNameLbl", {16, 390, 746, 30});
    NextLessonNameLbl->setAlignment(Qt::AlignHCenter);
    QFont nextFont = look::interfaceFont();
    nextFont.setPixelSize(19);
    nextFont.setBold(true);
    NextLessonNameLbl->setFont(nextFont);
    StartBtn = button(LessonDonePanel, "StartBtn", {384, 480, 140, 36}, shown.T(609));
    // Cancel runs from 232 to 372 and Start from 384 to 524, which leaves a 12-pixel gap with
    // Cancel on the left.
    CancelBtn = button(LessonDonePanel, "CancelBtn", {232, 480, 140, 36}, shown.T(88));

    NewPic = rowPicture(QColor(0xFF, 0xFF, 0xFF), QColor(0xC8, 0xD7, 0xEB), QColor(0xDC, 0xE4, 0xEE));
    // Within each set, the two selected pictures share fill and border and differ only in the
    // accent. The New and Done pictures differ in all three colours.
    NewSelPic = rowPicture(QColor(0xFF, 0xF4, 0xD6), QColor(0xE3, 0x70, 0x15), QColor(0xE3, 0xB0, 0x70));
    DonePic = rowPicture(QColor(0xEE, 0xF8, 0xEA), QColor(0x5C, 0xB0, 0x4A), QColor(0xCC, 0xE4, 0xC4));
    DoneSelPic = rowPicture(QColor(0xFF, 0xF4, 0xD6), QColor(0x5C, 0xB0, 0x4A), QColor(0xE3, 0xB0, 0x70));
    NewPic2 = rowPicture(QColor(0x2B, 0x2B, 0x2B), QColor(0x4A, 0x55, 0x66), QColor(0x3A, 0x3A, 0x3A));
    NewSelPic2 = rowPicture(QColor(0x45, 0x3A, 0x22), QColor(0xE3, 0x70, 0x15), QColor(0x6A, 0x55, 0x30));
    DonePic2 = rowPicture(QColor(0x24, 0x33, 0x24), QColor(0x5C, 0xB0, 0x4A), QColor(0x34, 0x48, 0x34));
    DoneSelPic2 = rowPicture(QColor(0x45, 0x3A, 0x22), QColor(0x5C, 0xB0, 0x4A), QColor(0x6A, 0x55, 0x30));
}

} // namespace drill_engine
