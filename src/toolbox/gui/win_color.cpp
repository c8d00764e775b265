#include "toolbox/gui/win_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolbox {

namespace {

// The Windows colour indexes that have a counterpart in a Qt palette.
QPalette::ColorRole roleOf(quint32 index, bool* known)
{
    *known = true;
    switch (index) {
    case 1: return QPalette::Window;            // desktop
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window
    case 6: return QPalette::Shadow;            // window frame
    case 7: return QPalette::Text;              // menu text
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Mid;              // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Dark;             // 3-D dark shadow
    case 22: return QPalette::Midlight;         // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: *known = false; return QPalette::Window;
    }
}

} // namespace

QColor winColor(quint32 value)
{
    if (value & 0x80000000u) {
        bool known = false;
        const QPalette::ColorRole role = roleOf(value & 0xFFu, &known);
        const QPalette palette = QGuiApplication::palette();
        return known ? palette.color(QPalette::Active, role) : QColor(Qt::black);
    }
    const quint32 bgr = value & 0x00FFFFFFu;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toWinColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace toolbox
