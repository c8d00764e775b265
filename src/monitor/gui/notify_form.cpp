#include "monitor/gui/notify_form.h"

#include "settings/localize.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace monitor::gui {

Gauge::Gauge(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 14); }

void Gauge::setValue(int value, const QColor& colour)
{
    value_ = qBound(0, value, 100);
    colour_ = colour;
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

TNotifyForm::TNotifyForm(bool english, QWidget* parent) : QDialog(parent)
{
    const settings::TLocalize& texts = settings::localize();
    // The English window has its own wording; other languages use the texts.
    auto caption = [&](const char* englishText, int id) {
        return english ? QString::fromUtf8(englishText) : texts.T(id);
    };
    setWindowTitle(caption("Time for Training?", 566));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* title = new QLabel(caption("Time for Training?", 566), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    comment_ = new QLabel(caption("Training Available", 1334), this);
    QFont bold = comment_->font();
    bold.setBold(true);
    comment_->setFont(bold);
    description_ = new QLabel(this);
    description_->setWordWrap(true);
    auto* areas = new QLabel(caption("Areas to Improve", 312), this);
    areas->setFont(bold);

    auto* grid = new QGridLayout;
    const QString labels[3] = {caption("Keys", 656), caption("Capital letters", 657), caption("Words", 658)};
    for (int row = 0; row < 3; ++row) {
        gauges_[row] = new Gauge(this);
        lines_[row] = new QLabel(this);
        grid->addWidget(new QLabel(labels[row], this), row, 0);
        grid->addWidget(gauges_[row], row, 1);
        grid->addWidget(lines_[row], row, 2);
    }
    grid->setColumnStretch(1, 1);

    begin_ = new QPushButton(caption("Begin Training", 1330), this);
    skip_ = new QPushButton(caption("Skip Training Today", 1284), this);
    customize_ = new QPushButton(caption("Customize Settings..", 631), this);
    // Enter means "not now", as Escape does: nothing starts by accident.
    skip_->setDefault(true);
    begin_->setAutoDefault(false);
    customize_->setAutoDefault(false);
    connect(begin_, &QPushButton::clicked, this, [this] { done(BeginTraining); });
    connect(skip_, &QPushButton::clicked, this, [this] { done(SkipToday); });
    connect(customize_, &QPushButton::clicked, this, [this] { done(Customize); });
    doNotShow_ = new QCheckBox(QStringLiteral("&Do not show this dialog anymore"), this);
    auto* often = new QLabel(english ? QStringLiteral("Don't want to see this window so often?") : QString(), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(begin_);
    buttons->addWidget(skip_);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(often, 1);
    settingsRow->addWidget(customize_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(comment_);
    layout->addWidget(description_);
    layout->addSpacing(6);
    layout->addWidget(areas);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addLayout(settingsRow);
    layout->addWidget(doNotShow_);
    setMinimumWidth(460);
}

void TNotifyForm::prepare(const NotifyFigures& figures, const QString& description)
{
    const settings::TLocalize& texts = settings::localize();
    const NotifyLines lines = notifyLines(figures, [&texts](int id) { return texts.T(id); });
    const int indexes[3] = {figures.keyIndex, figures.capitalIndex, figures.wordIndex};
    for (int row = 0; row < 3; ++row)
        gauges_[row]->setValue(indexes[row], gaugeColour(indexes[row], figures.mediumLimit, figures.highLimit));
    lines_[0]->setText(lines.keys);
    lines_[1]->setText(lines.capitals);
    lines_[2]->setText(lines.words);
    comment_->setText(lines.comment);
    description_->setText(description);
    doNotShow_->setChecked(false);
}

bool TNotifyForm::doNotShowAgain() const { return doNotShow_->isChecked(); }

void TNotifyForm::reject() { done(SkipToday); }

} // namespace monitor::gui
