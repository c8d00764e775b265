#include "monitor/gui/info_on_top.h"

#include "monitor/gui/button_icons.h"
#include "monitor/gui/dial_scale.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace monitor::gui {

namespace {

constexpr int kButtonSize = 28;
// The buttons' column, counted from the right edge, and their rows: all
// well inside the rounded corners.
constexpr int kButtonColumnFromRight = 70;
constexpr std::array<int, 4> kButtonTops{36, 70, 104, 138};

} // namespace

TInfoOnTop::TInfoOnTop(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      fade_([this](int opacity) { setWindowOpacity(opacity / 255.0); })
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Strikewise"));
    setWindowOpacity(fade_.opacity() / 255.0);
    const struct {
        ButtonPicture picture;
        const char* hint;
    } kinds[] = {{ButtonPicture::Pause, "Pause/Activate"},
                 {ButtonPicture::Training, "Stats and Training"},
                 {ButtonPicture::Settings, "Settings and More.."},
                 {ButtonPicture::Minimise, "Minimize"}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setIcon(buttonIcon(kinds[i].picture));
        button->setToolTip(QString::fromLatin1(kinds[i].hint));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(kButtonSize, kButtonSize);
        buttons_[i] = button;
    }
    connect(buttons_[PauseButton], &QToolButton::clicked, this, &TInfoOnTop::pauseActivateClicked);
    connect(buttons_[TrainingButton], &QToolButton::clicked, this, &TInfoOnTop::trainingClicked);
    connect(buttons_[SettingsButton], &QToolButton::clicked, this, [this] {
        QToolButton* settings = buttons_[SettingsButton];
        emit settingsClicked(settings->mapToGlobal(QPoint(0, settings->height())));
    });
    connect(buttons_[MinimiseButton], &QToolButton::clicked, this, &TInfoOnTop::minimiseClicked);
    state_.needleAngle = dialScaleAngle(0);
    resize(kDefaultWidth, kDefaultHeight);
    // A hidden widget gets its resize event only when shown; the shape and
    // the buttons are right from the start.
    placeButtons();
    setMask(shape());
}

void TInfoOnTop::UpdateWidget(const InfoFigures& figures)
{
    // The active flag and the word line belong to what is shown: pausing
    // must bring the inactive look even when the figures stay.
    if (painted_ && figures.words == lastPainted_.words && figures.dialValue == lastPainted_.dialValue
        && figures.time == lastPainted_.time && figures.active == lastPainted_.active
        && figures.wordLine == lastPainted_.wordLine)
        return;
    painted_ = true;
    lastPainted_ = figures;
    state_.active = figures.active;
    state_.wordLine = figures.wordLine;
    if (figures.active) {
        state_.words = figures.words;
        state_.time = figures.time;
        state_.averageSpeed = figures.averageSpeed;
        state_.dialValue = figures.dialValue;
        state_.needleAngle = dialScaleAngle(figures.dialValue);
    }
    changed();
}

void TInfoOnTop::setLabels(const QString& title, const QString& words, const QString& time, const QString& speed)
{
    state_.titleLabel = title;
    state_.wordsLabel = words;
    state_.timeLabel = time;
    state_.speedLabel = speed;
    changed();
}

void TInfoOnTop::setEnglishArtwork(bool on)
{
    if (state_.englishArtwork == on)
        return;
    state_.englishArtwork = on;
    changed();
}

void TInfoOnTop::setScroll(bool on)
{
    if (state_.scroll == on)
        return;
    state_.scroll = on;
    changed();
}

void TInfoOnTop::changed()
{
    ++paintCount_;
    update();
}

QRegion TInfoOnTop::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

QImage TInfoOnTop::paintAreaImage() const
{
    QImage image(kPaintAreaSize, kPaintAreaSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintInfo(painter, state_);
    return image;
}

void TInfoOnTop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1f, 0x2a, 0x38));
    paintInfo(painter, state_);
}

void TInfoOnTop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
    setMask(shape());
}

void TInfoOnTop::placeButtons()
{
    const int x = width() - kButtonColumnFromRight;
    for (int i = 0; i < 4; ++i)
        buttons_[i]->move(x, kButtonTops[i]);
}

void TInfoOnTop::mousePressEvent(QMouseEvent* event)
{
    // A press on the paused widget means "measure again" before anything else.
    if (!state_.active)
        emit pauseActivateClicked();
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    } else if (event->button() == Qt::RightButton) {
        emit settingsClicked(event->globalPosition().toPoint());
    }
}

void TInfoOnTop::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void TInfoOnTop::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        emit moved();
    }
}

void TInfoOnTop::enterEvent(QEnterEvent*) { fade_.mouseEntered(); }

void TInfoOnTop::leaveEvent(QEvent*) { fade_.mouseLeft(); }

} // namespace monitor::gui
