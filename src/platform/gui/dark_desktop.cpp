/*
 * Builds a dark palette and a Fusion-based style whose check box and radio button indicators are
 * painted from that palette, and installs both for the whole application. The style hands every
 * primitive except the two indicators to Fusion. The indicators take their colours from the
 * option's palette, using the Active group when enabled and the Disabled group otherwise, so the
 * palette's disabled colours are what dim them.
 */
#include "platform/gui/dark_desktop.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace platform {

namespace {

// Blends each channel on its own: a share of 0 gives a, 1 gives b, and 0.5 of black and white
// gives mid grey. Alpha is not blended, so the result is always opaque.
QColor mixed(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// Draws the indicators of check boxes and radio buttons itself: a frame in
// a colour halfway between the base and the text, the mark in the text
// colour; the palette's disabled group makes both dimmer.
class DarkIndicatorStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps.
    DarkIndicatorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Both indicators go through one routine so that they share the same frame and fill rules.
        if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) {
            drawIndicator(element == PE_IndicatorRadioButton, *option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static void drawIndicator(bool radio, const QStyleOption& option, QPainter& painter)
    {
        const QPalette::ColorGroup group = option.state & State_Enabled ? QPalette::Active : QPalette::Disabled;
        const QColor base = option.palette.color(group, QPalette::Base);
        const QColor text = option.palette.color(group, QPalette::Text);
        // The highlighted frame shows only when focus arrived from the keyboard, so a mouse click
        // does not outline the indicator.
        const bool focus = (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        // With this file's base (30,30,32) and text (225,225,225), a share of 0.55 gives about
        // (137,137,138), a frame that stands out from both.
        const QColor frame = focus ? option.palette.color(group, QPalette::Highlight) : mixed(base, text, 0.55);
        // While pressed, the fill moves 20% of the way from base towards text.
        const QColor fill = option.state & State_Sunken ? mixed(base, text, 0.2) : base;

        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The 1.5 inset keeps the antialiased 1.2-wide pen inside the option's rectangle.
        const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(frame, 1.2));
        painter.setBrush(fill);
        if (radio)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, 1.5, 1.5);

        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        if (radio) {
            // The dot leaves 28% of the box width free on each side, so it covers the middle 44%.
            if (option.state & State_On) {
                const double inset = box.width() * 0.28;
                painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
            }
        } else if (option.state & State_NoChange) {
            const double inset = box.width() * 0.25;
            painter.drawRect(box.adjusted(inset, box.height() * 0.42, -inset, -box.height() * 0.42));
        } else if (option.state & State_On) {
            // The tick is stroked as an open path with round caps. Its pen is 16% of the box width
            // but never thinner than 1.6.
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
            tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.26);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(text, std::max(1.6, box.width() * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(tick);
        }
        // This undoes the pen, brush and antialiasing set above, handing the painter back to the
        // caller as it came.
        painter.restore();
    }
};

} // namespace

// Colour roles not set here keep the values of a default-constructed QPalette.
QPalette darkDesktopPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(225, 225, 225);
    const QColor highlight(42, 130, 218);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(70, 70, 74));
    dark.setColor(QPalette::Midlight, QColor(60, 60, 64));
    dark.setColor(QPalette::Mid, QColor(38, 38, 40));
    dark.setColor(QPalette::Dark, QColor(20, 20, 22));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Link, highlight.lighter(130));
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Disabled: text that recedes towards the window, a base no darker than
    // the window, and a muted selection.
    const QColor disabledText(115, 115, 118);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                     QPalette::PlaceholderText, QPalette::HighlightedText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Base, window);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 80, 95));
    dark.setColor(QPalette::Disabled, QPalette::Link, disabledText);
    return dark;
}

QStyle* makeDarkDesktopStyle() { return new DarkIndicatorStyle; }

void applyDarkDesktop(QApplication& app)
{
    // QApplication::setStyle takes ownership of the new style.
    QApplication::setStyle(makeDarkDesktopStyle());
    app.setPalette(darkDesktopPalette());
}

} // namespace platform
