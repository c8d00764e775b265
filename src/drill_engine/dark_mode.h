#pragma once
// The dark mode of the pages: a walk over a control tree that recolours
// every control and remembers the colours it met first, so that the way
// back to the light mode puts them back.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace drill_engine {

// The dark counterpart of a light colour ($BBGGRR in, $BBGGRR out): white
// and the window colour give $1E1E1E, the button face $2D2D2D; a colour
// whose three bytes all exceed 200 gives $1E1E1E; one with any byte above
// 150 has every byte divided by 4; any other has 40 added to every byte,
// at most 255.
quint32 GetDarkModeColor(quint32 color);
QColor GetDarkModeColor(const QColor& color);

// The colours of the controls the walk has met, as first seen. A control
// that has no colour of its own (it shows its parent) has none recorded.
class DarkModeCache {
public:
    struct Entry {
        QPointer<QWidget> control;
        std::optional<QColor> color;
        std::optional<QColor> fontColor;
        bool filled = false;   // whether it painted its own background
        QPixmap picture;       // a picture box's picture as first seen
    };

    const Entry* find(const QWidget* control) const;
    const Entry& add(QWidget* control);
    void clear() { entries_.clear(); }
    int size() const { return int(entries_.size()); }

private:
    QList<Entry> entries_;
};

// The colour a control paints its face with; none when it shows its parent.
std::optional<QColor> controlColor(const QWidget* control);
void setControlColor(QWidget* control, const QColor& color);
std::optional<QColor> controlFontColor(const QWidget* control);
void setControlFontColor(QWidget* control, const QColor& color);

// Walks the control and its children. Controls named "CloseBtn" and
// "CloseBtn2" are left as they are (with their children).
void ApplyDarkModeToControl(QWidget* control, bool darkMode, DarkModeCache& cache);

} // namespace drill_engine
