#include "monitor/widget_placement.h"

#include "settings/dynamic_settings.h"

#include <algorithm>

namespace monitor {

StoredGeometry StoredGeometry::read(settings::TDynamicSettings& user)
{
    StoredGeometry g;
    g.left = user.GetSettingIn(QStringLiteral("InfoWinLeft"));
    g.top = user.GetSettingIn(QStringLiteral("InfoWinTop"));
    g.width = user.GetSettingIn(QStringLiteral("InfoWinWidth"));
    g.height = user.GetSettingIn(QStringLiteral("InfoWinHeight"));
    g.visible = user.GetSettingBo(QStringLiteral("InfoWinVisible"));
    return g;
}

void StoredGeometry::write(settings::TDynamicSettings& user) const
{
    user.SetSetting(QStringLiteral("InfoWinLeft"), left);
    user.SetSetting(QStringLiteral("InfoWinTop"), top);
    user.SetSetting(QStringLiteral("InfoWinWidth"), width);
    user.SetSetting(QStringLiteral("InfoWinHeight"), height);
    user.SetSetting(QStringLiteral("InfoWinVisible"), visible);
}

QRect placeWidget(const StoredGeometry& stored, const QList<QRect>& workAreas, QSize minimum)
{
    int width = stored.width > 0 ? stored.width : kDefaultWidgetSize.width();
    int height = stored.height > 0 ? stored.height : kDefaultWidgetSize.height();
    width = std::max(width, minimum.width());
    height = std::max(height, minimum.height());
    if (workAreas.isEmpty())
        return QRect(stored.left, stored.top, width, height);

    QRect rect(stored.left, stored.top, width, height);
    const bool byDefault = stored.left == -1 || stored.top == -1;
    // The screen the widget is on; the primary one when it is on none.
    QRect screen = workAreas.first();
    bool onScreen = false;
    if (!byDefault) {
        for (const QRect& area : workAreas) {
            if (area.intersects(rect)) {
                screen = area;
                onScreen = true;
                break;
            }
        }
    }
    // No larger than the screen, but never smaller than what it paints.
    width = std::max(std::min(width, screen.width()), minimum.width());
    height = std::max(std::min(height, screen.height()), minimum.height());
    if (!onScreen)
        return QRect(screen.right() + 1 - width, screen.bottom() + 1 - height, width, height);
    rect.setSize(QSize(width, height));
    return rect;
}

} // namespace monitor
