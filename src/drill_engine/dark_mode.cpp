/*
 * Recolours a widget tree for dark mode and puts back its light colours later.
 * ApplyDarkModeToControl walks the tree twice. recordTree first adds a DarkModeCache entry for
 * each control not yet cached: its face colour, font colour, auto-fill flag and, for a TImageBox,
 * its picture. applyTree then sets each control from that entry through applyToControl. The cache
 * is the only state kept between calls, so the light colours put back are the ones seen the first
 * time a control was met. If the cache were cleared while the tree is dark, a later light call
 * would record the dark colours and restore those.
 */
#include "drill_engine/dark_mode.h"

#include "drill_engine/book_widgets.h"
#include "drill_engine/graph.h"
#include "drill_engine/win_color.h"
#include "toolbox/gui/picture_effects.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QSet>

namespace drill_engine {

namespace {

// Replacement colours in the $BBGGRR form that winColor converts. kDarkFont is the dark-mode font
// colour for every control that had a font colour recorded.
constexpr quint32 kDarkFace = 0x1E1E1E;
constexpr quint32 kDarkButtonFace = 0x2D2D2D;
constexpr quint32 kDarkFont = 0xDADADA;

// Both walks return at these names, so the control and its whole subtree are neither recorded nor
// recoloured.
bool skipped(const QWidget* control)
{
    const QString name = control->objectName();
    return name == QLatin1String("CloseBtn") || name == QLatin1String("CloseBtn2");
}

// Only rgb() is compared, so alpha is ignored; plain white counts as a window colour just as
// clWindow does.
bool isWindowColor(const QColor& color)
{
    return color.rgb() == QColor(Qt::white).rgb() || color.rgb() == winColor(clWindow).rgb();
}

bool isButtonFace(const QColor& color)
{
    return color.rgb() == winColor(clBtnFace).rgb();
}

// Unlike GetDarkModeColor, a recorded button face here becomes kDarkFace rather than
// kDarkButtonFace, so it matches the page; any other colour goes through GetDarkModeColor.
QColor darkFaceFor(const QColor& color)
{
    if (isWindowColor(color) || isButtonFace(color))
        return winColor(kDarkFace);
    return GetDarkModeColor(color);
}

// Works only from the recorded entry, never from the control's current colours, so a dark colour
// is never darkened a second time.
void applyToControl(QWidget* control, bool darkMode, const DarkModeCache::Entry& cached)
{
    const DarkModeCache::Entry* entry = &cached;
    // Graphic controls keep their auto-fill flag untouched in dark mode.
    const bool graphic = isGraphicControl(control);
    if (darkMode) {
        if (entry->color)
            setControlColor(control, darkFaceFor(*entry->color));
        if (entry->fontColor)
            setControlFontColor(control, winColor(kDarkFont));
        if (auto* button = qobject_cast<TSpeedButton2*>(control))
            button->setDarkDrawing(true);
        if (auto* graph = qobject_cast<TGraph*>(control))
            graph->setGroundBrush(winColor(kDarkFace));
        // Light pictures (shadings, bars) would glare on the dark page.
        if (auto* image = qobject_cast<TImageBox*>(control); image && !entry->picture.isNull()) {
            // A copy is dimmed, so the cached original stays intact for the way back to light
            // mode.
            QPixmap dimmed = entry->picture;
            toolbox::DimPicture(dimmed, 1.0);
            image->setPicture(dimmed);
        }
        // A non-graphic control fills its background exactly when a face colour was recorded, so
        // the new palette colour shows.
        if (!graphic)
            control->setAutoFillBackground(entry->color.has_value());
        // Labels are left unfilled even when they had a colour, so the dark parent shows behind
        // them.
        if (qobject_cast<QLabel*>(control))
            control->setAutoFillBackground(false);
        // Every shape box except TopFrame and LeftFrame is hidden in dark mode; the light branch
        // shows them all again.
        if (qobject_cast<TShapeBox*>(control) && control->objectName() != QLatin1String("TopFrame") &&
            control->objectName() != QLatin1String("LeftFrame"))
            control->hide();
    } else {
        if (entry->color)
            setControlColor(control, *entry->color);
        if (entry->fontColor)
            setControlFontColor(control, *entry->fontColor);
        if (auto* button = qobject_cast<TSpeedButton2*>(control)) {
            button->setDarkDrawing(false);
            button->setNormalColor(button->normalColor());
        }
        if (auto* graph = qobject_cast<TGraph*>(control))
            graph->setGroundBrush(QColor(Qt::white));
        // Puts back the recorded auto-fill flag, undoing both changes the dark branch made to it.
        control->setAutoFillBackground(entry->filled);
        if (auto* image = qobject_cast<TImageBox*>(control); image && !entry->picture.isNull())
            image->setPicture(entry->picture);
        // Shows every shape box and every image box, including the shape boxes hidden by the dark
        // branch.
        if (qobject_cast<TShapeBox*>(control) || qobject_cast<TImageBox*>(control))
            control->show();
    }
}

// Child widgets that are windows of their own are not walked.
QList<QWidget*> childControls(QWidget* control)
{
    QList<QWidget*> children;
    // Graphic controls have no children of their own worth walking.
    if (isGraphicControl(control))
        return children;
    for (QObject* child : control->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.append(widget);
    return children;
}

// Colours are recorded for the whole tree before anything changes: a
// parent's new colours would otherwise pass down to the children that
// inherit them, and be recorded as theirs.
void recordTree(QWidget* control, DarkModeCache& cache, QSet<const QWidget*>& fresh)
{
    if (skipped(control))
        return;
    // Only the first sighting is recorded; a control already cached keeps its original colours
    // even if it is dark now.
    if (!cache.find(control)) {
        cache.add(control);
        fresh.insert(control);
    }
    for (QWidget* child : childControls(control))
        recordTree(child, cache, fresh);
}

void applyTree(QWidget* control, bool darkMode, const DarkModeCache& cache, const QSet<const QWidget*>& fresh)
{
    if (skipped(control))
        return;
    const DarkModeCache::Entry* entry = cache.find(control);
    // In dark mode a control met in an earlier walk is dark already.
    if (entry && (!darkMode || fresh.contains(control)))
        applyToControl(control, darkMode, *entry);
    for (QWidget* child : childControls(control))
        applyTree(child, darkMode, cache, fresh);
}

} // namespace

// Example: r=180, g=100, b=50 is not all above 200, but r is above 150, so each is shifted right
// by 2, giving 45, 25, 12. r=100, g=60, b=20 has no byte above 150, so it gives 140, 100, 60.
quint32 GetDarkModeColor(quint32 color)
{
    if (color == 0xFFFFFF || color == clWindow)
        return kDarkFace;
    if (color == clBtnFace)
        return kDarkButtonFace;
    const QColor c = winColor(color);
    const int r = c.red(), g = c.green(), b = c.blue();
    if (r > 200 && g > 200 && b > 200)
        return kDarkFace;
    if (r > 150 || g > 150 || b > 150)
        return toWinColor(QColor(r >> 2, g >> 2, b >> 2));
    return toWinColor(QColor(qMin(r + 40, 255), qMin(g + 40, 255), qMin(b + 40, 255)));
}

// White, the window colour and the button face are checked on the QColor first; anything else is
// converted and goes through the numeric rules.
QColor GetDarkModeColor(const QColor& color)
{
    if (isWindowColor(color))
        return winColor(kDarkFace);
    if (isButtonFace(color))
        return winColor(kDarkButtonFace);
    return winColor(GetDarkModeColor(toWinColor(color)));
}

// Linear search. The returned pointer holds only until the next add or clear, since appending can
// move the entries.
const DarkModeCache::Entry* DarkModeCache::find(const QWidget* control) const
{
    for (const Entry& entry : entries_)
        if (entry.control == control)
            return &entry;
    return nullptr;
}

const DarkModeCache::Entry& DarkModeCache::add(QWidget* control)
{
    Entry entry;
    entry.control = control;
    // Takes what controlColor reports, so a control that shows its parent gets no colour.
    entry.color = controlColor(control);
    entry.fontColor = controlFontColor(control);
    entry.filled = control->autoFillBackground();
    if (auto* image = qobject_cast<TImageBox*>(control))
        entry.picture = image->picture();
    entries_.append(entry);
    return entries_.last();
}

// A TSpeedButton2 gives its fill colour only when it is valid, and a TShapeBox always gives its
// brush. Any other control has a colour only while it auto-fills, taken from its palette's
// background role.
std::optional<QColor> controlColor(const QWidget* control)
{
    if (auto* button = qobject_cast<const TSpeedButton2*>(control))
        return button->fillColor().isValid() ? std::optional<QColor>(button->fillColor()) : std::nullopt;
    if (auto* shape = qobject_cast<const TShapeBox*>(control))
        return shape->brushColor();
    if (!control->autoFillBackground())
        return std::nullopt;
    return control->palette().color(control->backgroundRole());
}

// Mirrors controlColor: sets the button's fill, the shape's brush, or the palette's
// background-role colour. Auto-fill is left to the caller.
void setControlColor(QWidget* control, const QColor& color)
{
    if (auto* button = qobject_cast<TSpeedButton2*>(control)) {
        button->setFillColor(color);
        return;
    }
    if (auto* shape = qobject_cast<TShapeBox*>(control)) {
        shape->setBrushColor(color);
        return;
    }
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), color);
    control->setPalette(palette);
}

// Image and shape boxes carry no text, so no font colour is recorded for them and none is set
// later.
std::optional<QColor> controlFontColor(const QWidget* control)
{
    if (qobject_cast<const TImageBox*>(control) || qobject_cast<const TShapeBox*>(control))
        return std::nullopt;
    if (auto* button = qobject_cast<const TSpeedButton2*>(control))
        return button->normalColor();
    return control->palette().color(control->foregroundRole());
}

void setControlFontColor(QWidget* control, const QColor& color)
{
    if (auto* button = qobject_cast<TSpeedButton2*>(control)) {
        button->setNormalColor(color);
        return;
    }
    // All three text roles are set, although controlFontColor reads only the foreground role, so
    // labels, editors and buttons alike take the colour.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

// A null control leaves the cache untouched. Recording must cover the whole tree before applyTree
// starts (see recordTree).
void ApplyDarkModeToControl(QWidget* control, bool darkMode, DarkModeCache& cache)
{
    if (!control)
        return;
    QSet<const QWidget*> fresh;
    recordTree(control, cache, fresh);
    applyTree(control, darkMode, cache, fresh);
}

} // namespace drill_engine
