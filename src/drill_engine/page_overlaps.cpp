#include "drill_engine/page_overlaps.h"

namespace drill_engine {

const QList<typing_data::gui::LayoutAllowance>& pageOverlapsMeant()
{
    const QString any = QStringLiteral("*");
    static const QList<typing_data::gui::LayoutAllowance> meant = {
        // Shading and background pictures: bars and panels drawn under the
        // titles, buttons and texts that stand on them.
        {QStringLiteral("TimeShadingPic"), any},
        {QStringLiteral("TitleShadingPic"), any},
        {QStringLiteral("TopShadingPic"), any},
        {QStringLiteral("BottomShadingPic"), any},
        {QStringLiteral("ShadingLeftPic"), any},
        {QStringLiteral("ShadingRightPic"), any},
        {QStringLiteral("TopshadingMsg"), any},
        {QStringLiteral("MenuBackPic"), any},
        {QStringLiteral("Shape8"), any},    // a message page's bottom bar
        {QStringLiteral("Shape9"), any},    // the lesson page's progress ground
        {QStringLiteral("Shape10"), any},   // a result page's right column
        // The book's Exit button stands at the top right of every page, over
        // whatever the page has there (the time panel's empty first line, the
        // menu, the lesson-done panel, the result page's comments).
        {QStringLiteral("CloseBtn2"), any},
        // The menu's items are 175 pixels wide from the left of a 191-pixel
        // menu; their captions are left-aligned and end well inside it.
        {QStringLiteral("MenuPanel"), any},
        // The "Type here" hint lies on the typing area until the first key.
        {QStringLiteral("TypeHerePanel"), QStringLiteral("TypingCanvas")},
        {QStringLiteral("TimePanel"), QStringLiteral("TimeShadingPic")},
        // The difficult-keys chart's panel starts 4 pixels left of its frame,
        // in the chart's own margin.
        {QStringLiteral("GraphPanel"), QStringLiteral("Graph")},
        // The review page's two charts start 5 pixels left of their panel,
        // in the charts' own margin.
        {QStringLiteral("BeforeGraph"), QStringLiteral("ResultPanel")},
        {QStringLiteral("AfterGraph"), QStringLiteral("ResultPanel")},
        // The top-ten list: the name box lies on the row whose name the
        // learner types; Cancel stands on the list panel's empty corner.
        {QStringLiteral("NameBox"), any},
        {QStringLiteral("ResultPanel"), QStringLiteral("CancelEventBtn")},
        // The pipe game's level message (won, lost) lies on its board.
        {QStringLiteral("EventMsg"), QStringLiteral("GameKeyboard")},
        // A game's end message lies on its last picture (the cloud games).
        {QStringLiteral("EventMsg"), QStringLiteral("GamePicture")},
    };
    return meant;
}

} // namespace drill_engine
