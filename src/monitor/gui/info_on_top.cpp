#include "monitor/gui/info_on_top.h"

#include "monitor/gui/button_icons.h"
#include "monitor/gui/info_paint.h"
#include "monitor/needle.h"
#include "platform/gui/window_surface.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace monitor::gui {

namespace {

constexpr int kButtonSize = 28;
constexpr int kButtonStep = 36;
// The buttons sit in a row, centred below the figures and the word line
// (which may run to the right edge), well inside the rounded corners.
constexpr int kButtonRowFromBottom = 68;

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
        // The pictures are light ink on the dark panel: the style's own hover
        // panel (light in a light theme) would hide them. A hovered or pressed
        // button only lightens the panel behind its picture.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; background: transparent; }"
                                             "QToolButton:hover { background: rgba(255, 255, 255, 48); }"
                                             "QToolButton:pressed { background: rgba(255, 255, 255, 88); }"));
        buttons_[i] = button;
    }
    connect(buttons_[PauseButton], &QToolButton::clicked, this, &TInfoOnTop::pauseActivateClicked);
    connect(buttons_[TrainingButton], &QToolButton::clicked, this, &TInfoOnTop::trainingClicked);
    connect(buttons_[SettingsButton], &QToolButton::clicked, this, [this] {
        QToolButton* settings = buttons_[SettingsButton];
        emit settingsClicked(settings->mapToGlobal(QPoint(0, settings->height())));
    });
    connect(buttons_[MinimiseButton], &QToolButton::clicked, this, &TInfoOnTop::minimiseClicked);
    state_.needleAngle = needleAngle(0);
    state_.needleTip = needleTip(0);
    resize(kDefaultWidth, kDefaultHeight);
    // A hidden widget gets its resize event only when shown; the shape and
    // the buttons are right from the start.
    placeButtons();
    setMask(shape());
}

TInfoOnTop::~TInfoOnTop() = default;

void TInfoOnTop::paint(const WidgetPaintState& state)
{
    // Only what changed goes to the screen: a refresh during typing usually
    // moves the needle or a figure, not the whole widget.
    const QRegion changed = changedArea(state_, state, size());
    state_ = state;
    ++paintCount_;
    if (!isVisible()) {
        update(changed);
        // The surface shows it again when the widget is shown.
        if (surface_)
            canvasStale_ += changed;
        return;
    }
    if (surfaceReady()) {
        canvasStale_ += changed;
        putOnSurface(changed);
        // A change of the looks covers the whole widget, beyond the surface.
        const QRegion rest = changed - surface_->area();
        if (!rest.isEmpty())
            repaint(rest);
        return;
    }
    // Painted at once: the refresh asks once per tick at most, and waiting
    // for the event loop would only cost one more turn of it.
    repaint(changed);
}

bool TInfoOnTop::surfaceReady()
{
    if (!surface_ && !surfaceTried_ && isVisible()) {
        surfaceTried_ = true;
        surface_ = platform::gui::makeWindowSurface(*this, changingArea(width()),
                                                    [this](const QRegion& lost) { putOnSurface(lost); });
        canvas_ = QImage();
    }
    return surface_ != nullptr;
}

void TInfoOnTop::dropSurface()
{
    surface_.reset();
    surfaceTried_ = false;
    canvas_ = QImage();
}

void TInfoOnTop::putOnSurface(const QRegion& region)
{
    if (!surface_)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (canvas_.size() != pixels || canvas_.devicePixelRatio() != ratio) {
        canvas_ = QImage(pixels, QImage::Format_RGB32);
        canvas_.setDevicePixelRatio(ratio);
        canvasStale_ = surface_->area();
    }
    const QRegion stale = canvasStale_ & surface_->area();
    if (!stale.isEmpty()) {
        QPainter painter(&canvas_);
        painter.setClipRegion(stale);
        drawParts(painter, stale);
    }
    canvasStale_ = QRegion();
    surface_->put(canvas_, region);
}

const QPixmap& TInfoOnTop::background()
{
    const qreal ratio = devicePixelRatioF();
    if (background_.isNull() || background_.deviceIndependentSize() != QSizeF(size())
        || background_.devicePixelRatio() != ratio || backgroundEnglish_ != state_.englishArtwork) {
        background_ = QPixmap((QSizeF(size()) * ratio).toSize());
        background_.setDevicePixelRatio(ratio);
        QPainter painter(&background_);
        paintPanel(painter, size());
        paintDialBackground(painter, state_.englishArtwork);
        backgroundEnglish_ = state_.englishArtwork;
    }
    return background_;
}

QRegion TInfoOnTop::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

QImage TInfoOnTop::paintAreaImage() const
{
    QImage image(kWidgetPaintArea, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintPanel(painter, image.size());
    paintInfo(painter, state_);
    return image;
}

void TInfoOnTop::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawParts(painter, event->region());
}

void TInfoOnTop::drawParts(QPainter& painter, const QRegion& region)
{
    const QPixmap& picture = background();
    // Only the parts asked for, one by one: copying all of the background
    // for a needle's move would cost more than the rest of the repaint, and
    // a copy of more than about a hundred rows is shared out among threads,
    // which costs more than it saves on a picture this small.
    const qreal ratio = picture.devicePixelRatio();
    for (const QRect& part : region)
        painter.drawPixmap(part, picture, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    paintInfoOverBackground(painter, state_, region, texts_);
}

bool TInfoOnTop::event(QEvent* event)
{
    // The surface is a window inside the widget's own: it goes before that
    // window does, and a new one gets a new surface.
    if (event->type() == QEvent::WinIdChange)
        dropSurface();
    return QWidget::event(event);
}

void TInfoOnTop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The surface covers a part that depends on the width.
    dropSurface();
    placeButtons();
    setMask(shape());
}

void TInfoOnTop::placeButtons()
{
    const int rowWidth = 3 * kButtonStep + kButtonSize;
    const int left = (width() - rowWidth) / 2;
    const int top = height() - kButtonRowFromBottom;
    for (int i = 0; i < 4; ++i)
        buttons_[i]->move(left + i * kButtonStep, top);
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

void TInfoOnTop::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void TInfoOnTop::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        emit escapeReleased();
    QWidget::keyReleaseEvent(event);
}

} // namespace monitor::gui
