#pragma once
// Where the widget goes at log-on, from the geometry stored in the user's
// settings ("InfoWinLeft", "InfoWinTop", "InfoWinWidth", "InfoWinHeight").
//
// A stored geometry can be unusable: written on a larger screen or a
// monitor that is gone, or edited by hand. The widget must never be lost,
// so the size is kept between the paint area and the screen, and a
// rectangle that meets no screen goes to the default place, the bottom
// right corner of the primary screen's work area. A left or top of -1 asks
// for that place too; a width or height of 0 or less for the default size.
#include <QList>
#include <QRect>
#include <QSize>

namespace settings {
class TDynamicSettings;
}

namespace monitor {

inline constexpr QSize kDefaultWidgetSize{295, 213};

struct StoredGeometry {
    int left = -1;
    int top = -1;
    int width = kDefaultWidgetSize.width();
    int height = kDefaultWidgetSize.height();
    bool visible = true;

    static StoredGeometry read(settings::TDynamicSettings& user);
    void write(settings::TDynamicSettings& user) const;
};

// `workAreas`: the screens' work areas, the primary one first. Without any
// screen the stored rectangle is taken as it is (sizes still made usable).
QRect placeWidget(const StoredGeometry& stored, const QList<QRect>& workAreas, QSize minimum);

} // namespace monitor
