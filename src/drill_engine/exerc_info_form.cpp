/*
 * Builds the holder form of the exercise result page in code. It holds a panel of fixed-position
 * labels, mark pictures and buttons, two stacked widgets for the lower comment pages and the
 * right-hand tip area, and five source pictures outside the panel. Small helpers create each
 * control with its object name, plain-text font and geometry. The result view tells buttons apart
 * by these object names, so renaming one changes how its clicks are handled. Captions are filled
 * from the language texts at the end; figures, marks and tips are left for the view to set.
 */
#include "drill_engine/exerc_info_form.h"

#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_run/result_texts.h"
#include "drill_run/typing_time_calc.h"
#include "toolbox/language.h"

#include <QPainter>
#include <QPainterPath>

namespace drill_engine {

namespace {

using namespace drill_run;

// The marks are drawn here rather than read from files: the page must look
// the same in every installation, and a missing picture file would leave a hole.
QPixmap markPicture(int size, const QColor& fill, int kind)
{
    // A filled circle with a white tick for kind 1, a cross for kind 2, and nothing on it for any
    // other kind (a plain bullet). The pen is an eighth of the size, e.g. 2 pixels for a 16-pixel
    // mark.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Inset by half a pixel so the antialiased edge stays inside the pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    QPen pen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double s = size;
    // Points are fractions of the size, so the tick and cross scale with the mark.
    if (kind == 1) {   // a tick
        QPainterPath path;
        path.moveTo(s * 0.27, s * 0.52);
        path.lineTo(s * 0.44, s * 0.70);
        path.lineTo(s * 0.74, s * 0.33);
        // The tick is an open path; with the fill brush still set, drawPath would fill the
        // triangle it encloses.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    } else if (kind == 2) {   // a cross
        p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    }
    return picture;
}

TImageBox* picture(QWidget* parent, const char* name, const QPixmap& pixmap, int x, int y)
{
    // The box takes the pixmap's size. An empty QPixmap gives 0 by 0, so callers resize boxes that
    // are filled later.
    auto* box = new TImageBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setPicture(pixmap);
    box->setGeometry(x, y, pixmap.width(), pixmap.height());
    return box;
}

// A pixelSize of 0 keeps the interface font's own size; bold only changes the weight.
QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h, bool bold = false, int pixelSize = 0)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Texts come from language files and results: never read as markup.
    l->setTextFormat(Qt::PlainText);
    QFont font = look::interfaceFont();
    font.setBold(bold);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    l->setFont(font);
    l->setGeometry(x, y, w, h);
    return l;
}

TSpeedButton2* button(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* b = new TSpeedButton2(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setFramed(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

TShapeBox* line(QWidget* parent, int y)
{
    auto* shape = new TShapeBox(parent);
    // Every separator has the same x and width; only its y differs.
    shape->setGeometry(46, y, 420, 1);
    shape->setBrushColor(winColor(0xD8C8B8));
    return shape;
}

void paintPanel(QWidget* w, quint32 color)
{
    // The Window colour only shows with autoFillBackground, which makes the widget paint it.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, winColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

TTextResultViewStg::TTextResultViewStg(const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    setObjectName(QStringLiteral("TextResultViewStg"));
    resize(828, 583);
    // The five source pictures sit at x 790, 20 pixels apart, outside ResultViewPanel. Only the
    // panel is moved into the book, so they stay behind on this form.
    GoalReachedPic = picture(this, "GoalReachedPic", markPicture(16, winColor(0x3C9A28), 1), 790, 10);
    GoalFailedPic = picture(this, "GoalFailedPic", markPicture(16, winColor(0x2838C8), 2), 790, 30);
    // GoalNonePic holds an empty picture, so the no-mark case shows nothing.
    GoalNonePic = picture(this, "GoalNonePic", QPixmap(), 790, 50);
    // Kind 0 draws a plain circle: a 17-pixel orange bullet for shown tips and a 9-pixel grey one
    // for hidden tips.
    TipEnabled = picture(this, "TipEnabled", markPicture(17, winColor(0xE37015), 0), 790, 70);
    TipDisabled = picture(this, "TipDisabled", markPicture(9, winColor(0x808080), 0), 790, 90);

    ResultViewPanel = new QWidget(this);
    ResultViewPanel->setObjectName(QStringLiteral("ResultViewPanel"));
    ResultViewPanel->setGeometry(9, 7, 778, 528);
    paintPanel(ResultViewPanel, 0xFFF6F3);
    // Every control from here down is a child of the panel and moves into the book with it.
    QWidget* p = ResultViewPanel;

    Shape10 = new TShapeBox(p);
    Shape10->setObjectName(QStringLiteral("Shape10"));
    // The tinted strip reaches from 9 pixels above the panel down to its 528-pixel bottom,
    // covering the right-hand column.
    Shape10->setGeometry(496, -9, 302, 537);
    Shape10->setBrushColor(winColor(0xFAE5D5));

    CommentPic = picture(p, "CommentPic", QPixmap(), 24, 59);
    CommentPic->resize(16, 16);
    StatusTitle = label(p, "StatusTitle", 46, 60, 403, 20, true);
    StatusLbl = label(p, "StatusLbl", 46, 82, 403, 39);
    StatusLbl->setWordWrap(true);
    StatusLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Four result rows 25 pixels apart. Titles and values sit on the row's y; marks and comments
    // sit 2 pixels lower.
    const int rows[] = {143, 168, 193, 218};
    DurationTitle = label(p, "DurationTitle", 50, rows[0], 125, 20, true);
    SpeedTitle = label(p, "SpeedTitle", 50, rows[1], 125, 20, true);
    AccuracyTitle = label(p, "AccuracyTitle", 50, rows[2], 125, 20, true);
    NetSpeedTitle = label(p, "NetSpeedTitle", 50, rows[3], 125, 20, true);
    DurationLbl = label(p, "DurationLbl", 179, rows[0], 84, 20);
    SpeedLbl = label(p, "SpeedLbl", 179, rows[1], 84, 20);
    // ErrorsLbl sits in the accuracy row; the view writes the accuracy percentage into it.
    ErrorsLbl = label(p, "ErrorsLbl", 179, rows[2], 84, 20);
    NetSpeedLbl = label(p, "NetSpeedLbl", 179, rows[3], 84, 20);
    DurationPic = picture(p, "DurationPic", QPixmap(), 264, rows[0] + 2);
    SpeedPic = picture(p, "SpeedPic", QPixmap(), 264, rows[1] + 2);
    AccuracyPic = picture(p, "AccuracyPic", QPixmap(), 264, rows[2] + 2);
    NetSpeedPic = picture(p, "NetSpeedPic", QPixmap(), 264, rows[3] + 2);
    for (TImageBox* box : {DurationPic, SpeedPic, AccuracyPic, NetSpeedPic})
        box->resize(16, 16);
    // Comment labels use an 8-point size converted to pixels, smaller than the figures.
    const int small = look::pixelsOfPoints(8);
    DurationCommentLbl = label(p, "DurationCommentLbl", 288, rows[0] + 2, 200, 18, false, small);
    SpeedCommentLbl = label(p, "SpeedCommentLbl", 288, rows[1] + 2, 200, 18, false, small);
    AccuracyCommentLbl = label(p, "AccuracyCommentLbl", 288, rows[2] + 2, 200, 18, false, small);
    NetSpeedCommentLbl = label(p, "NetSpeedCommentLbl", 288, rows[3] + 2, 200, 18, false, small);
    line(p, 126);
    line(p, 252);
    line(p, 450);

    // Page order matters, because the view switches by index: 0 empty, 1 typing-time calculator, 2
    // difficult-key graph.
    CommentPages = new QStackedWidget(p);
    CommentPages->setObjectName(QStringLiteral("CommentPages"));
    CommentPages->setGeometry(50, 270, 399, 177);
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("Empty"));
    auto* calc = new QWidget;
    calc->setObjectName(QStringLiteral("CalcPage"));
    auto* graph = new QWidget;
    graph->setObjectName(QStringLiteral("Graph"));
    CommentPages->addWidget(empty);
    CommentPages->addWidget(calc);
    CommentPages->addWidget(graph);
    TypingTimeList = new QComboBox(calc);
    TypingTimeList->setObjectName(QStringLiteral("TypingTimeList"));
    // The combo's entries come from the typing-time calculator, and the view reads the chosen
    // index back.
    TypingTimeList->addItems(typingTimeItems());
    TypingTimeList->setGeometry(0, 0, 220, 24);
    TypingCalcLbl = label(calc, "TypingCalcLbl", 0, 34, 399, 20);
    SavedTimesLbl = label(calc, "SavedTimesLbl", 0, 58, 399, 66);
    SavedTimesLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LearnMoreBtn = button(calc, "LearnMoreBtn", 0, 132, 160, 28);
    LearnMoreBtn->setText(shown.T(kTextTipLearnMoreButton));
    DiffKeysLbl = label(graph, "DiffKeysLbl", 0, 3, 270, 20, true);
    ReviewBtn = button(graph, "ReviewBtn", 280, 1, 119, 22);
    GraphPanel = new QWidget(graph);
    GraphPanel->setObjectName(QStringLiteral("GraphPanel"));
    GraphPanel->setGeometry(-4, 24, 405, 145);

    // Index 0 holds CommentTitle and CommentLbl, index 1 the three tip rows. The view picks index
    // 1 only for goal feedback.
    CommentArea = new QStackedWidget(p);
    CommentArea->setObjectName(QStringLiteral("CommentArea"));
    CommentArea->setGeometry(515, 28, 249, 393);
    paintPanel(CommentArea, 0xFAE5D5);
    auto* tips = new QWidget;
    tips->setObjectName(QStringLiteral("Tips"));
    auto* comment = new QWidget;
    comment->setObjectName(QStringLiteral("Comment"));
    CommentArea->addWidget(tips);
    CommentArea->addWidget(comment);
    CommentTitle = label(tips, "CommentTitle", 8, 8, 233, 22, true);
    CommentLbl = label(tips, "CommentLbl", 8, 36, 233, 305);
    CommentLbl->setWordWrap(true);
    CommentLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TipTitle = label(comment, "TipTitle", 8, 8, 233, 22, true);
    const char* tipNames[3][3] = {{"Tip1Pic", "Tip1", "Tip1Btn"}, {"Tip2Pic", "Tip2", "Tip2Btn"},
                                  {"Tip3Pic", "Tip3", "Tip3Btn"}};
    for (int j = 0; j < 3; ++j) {
        // Rows start at 40, 120 and 200. The view later moves each one to fit its text.
        const int top = kFirstTipTop + j * 80;
        // Each row's bullet sits 3 pixels below its label top and its button 21 pixels below.
        TipPics[j] = picture(comment, tipNames[j][0], QPixmap(), 8, top + 3);
        TipPics[j]->resize(17, 17);
        TipLabels[j] = label(comment, tipNames[j][1], 32, top, 208, 20);
        TipLabels[j]->setWordWrap(true);
        TipLabels[j]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        TipBtns[j] = button(comment, tipNames[j][2], 32, top + 21, 120, 24);
    }

    NextEventBtn = button(p, "NextEventBtn", 584, 440, 180, 34);
    CancelEventBtn = button(p, "CancelEventBtn", 584, 484, 180, 34);
    CancelEventBtn->setEnabled(false);
    PrintDiplomaBtn = button(p, "PrintDiplomaBtn", 48, 494, 241, 34);
    PrintResultsBtn = button(p, "PrintResultsBtn", 48, 455, 241, 34);

    // Captions go through DefinedTexts. The tip buttons get their captions later from the view,
    // and the figures stay empty until then.
    DurationTitle->setText(shown.T(kTextDurationTitle));
    SpeedTitle->setText(shown.T(kTextSpeedTitle));
    AccuracyTitle->setText(shown.T(kTextAccuracyTitle));
    NetSpeedTitle->setText(shown.T(kTextNetSpeedTitle));
    PrintDiplomaBtn->setText(shown.T(kTextPrintDiploma));
    CommentTitle->setText(shown.T(kTextCommentTitle));
    PrintResultsBtn->setText(shown.T(kTextPrintResults));
    DiffKeysLbl->setText(shown.T(kTextDiffKeysTitle));
    TipTitle->setText(shown.T(kTextTipsTitle));
    ReviewBtn->setText(shown.T(kTextReviewButton));
    NextEventBtn->setText(shown.T(kTextNextButton));
    CancelEventBtn->setText(shown.T(kTextSkipTrainingToday));
}

} // namespace drill_engine
