#include "monitor/gui/notify_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace monitor::gui {

Gauge::Gauge(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 14); }

QColor Gauge::colourOf(NotifyGauge::Colour colour)
{
    switch (colour) {
    case NotifyGauge::Colour::Red:
        return QColor(255, 1, 79);
    case NotifyGauge::Colour::Yellow:
        return QColor(255, 210, 29);
    case NotifyGauge::Colour::LightBlue:
        break;
    }
    return QColor(167, 180, 247);
}

void Gauge::setGauge(const NotifyGauge& gauge)
{
    value_ = qBound(0, gauge.value, 100);
    colour_ = colourOf(gauge.colour);
    update();
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(frame, palette().base());
    p.fillRect(QRect(frame.left() + 1, frame.top() + 1, (frame.width() - 1) * value_ / 100, frame.height() - 1),
               colour_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
}

TNotifyForm::TNotifyForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    title_ = new QLabel(this);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    comment_ = new QLabel(this);
    QFont bold = comment_->font();
    bold.setBold(true);
    comment_->setFont(bold);
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    areas_ = new QLabel(this);
    areas_->setFont(bold);

    auto* grid = new QGridLayout;
    for (int row = 0; row < 3; ++row) {
        labels_[row] = new QLabel(this);
        gauges_[row] = new Gauge(this);
        lines_[row] = new QLabel(this);
        grid->addWidget(labels_[row], row, 0);
        grid->addWidget(gauges_[row], row, 1);
        grid->addWidget(lines_[row], row, 2);
    }
    grid->setColumnStretch(1, 1);

    begin_ = new QPushButton(this);
    skip_ = new QPushButton(this);
    customize_ = new QPushButton(this);
    // Enter means "not now", as Escape does: nothing starts by accident.
    skip_->setDefault(true);
    begin_->setAutoDefault(false);
    customize_->setAutoDefault(false);
    connect(begin_, &QPushButton::clicked, this, [this] { done(NotifyAnswer::BeginTraining); });
    connect(skip_, &QPushButton::clicked, this, [this] { done(NotifyAnswer::Skip); });
    connect(customize_, &QPushButton::clicked, this, [this] { done(NotifyAnswer::Customize); });
    doNotShow_ = new QCheckBox(QStringLiteral("&Do not show this dialog anymore"), this);
    often_ = new QLabel(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(begin_);
    buttons->addWidget(skip_);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(often_, 1);
    settingsRow->addWidget(customize_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(comment_);
    layout->addWidget(description_);
    layout->addSpacing(6);
    layout->addWidget(areas_);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addLayout(settingsRow);
    layout->addWidget(doNotShow_);
    setMinimumWidth(480);
}

void TNotifyForm::prepare(const NotifyContent& content)
{
    // The English window has its own wording; other languages bring theirs.
    auto caption = [&content](const char* english, const QString& translated) {
        return content.english ? QString::fromUtf8(english) : translated;
    };
    setWindowTitle(caption("Time for Training?", content.caption));
    title_->setText(caption("Time for Training?", content.caption));
    labels_[0]->setText(caption("Keys", content.keysLabel));
    labels_[1]->setText(caption("Capital letters", content.capitalsLabel));
    labels_[2]->setText(caption("Words", content.wordsLabel));
    begin_->setText(caption("Begin Training", content.beginButton));
    skip_->setText(caption("Skip Training Today", content.skipButton));
    customize_->setText(caption("Customize Settings..", content.customizeButton));
    areas_->setText(caption("Areas to Improve", content.secondComment));
    often_->setText(content.english ? QStringLiteral("Don't want to see this window so often?") : QString());
    comment_->setText(content.comment);
    description_->setText(content.description);
    const NotifyGauge* gauges[3] = {&content.keys, &content.capitals, &content.words};
    const QString* lines[3] = {&content.keysLine, &content.capitalsLine, &content.wordsLine};
    for (int row = 0; row < 3; ++row) {
        gauges_[row]->setGauge(*gauges[row]);
        lines_[row]->setText(*lines[row]);
    }
    doNotShow_->setChecked(false);
    adjustSize();
}

bool TNotifyForm::doNotShowAgain() const { return doNotShow_->isChecked(); }

void TNotifyForm::reject() { done(NotifyAnswer::Skip); }

} // namespace monitor::gui
