#include "drill_engine/message_page_rules.h"

#include <algorithm>

namespace drill_engine {

namespace {

constexpr int kPictureLeft = 30;       // a picture left of the text
constexpr int kRightEdge = 541;        // where a picture right of the text ends
constexpr int kGap = 15;               // between picture and text
constexpr int kTextLeft = 30;          // text left of a picture
constexpr int kLoneTextLeft = 130;     // text without a picture
constexpr int kMaxTextWidth = 360;

} // namespace

MessageLayout messageLayout(int pictureWidth, bool pictureLeftOfText)
{
    MessageLayout layout;
    if (pictureWidth <= 0) {
        layout.textLeft = kLoneTextLeft;
        layout.textWidth = kMaxTextWidth;
        return layout;
    }
    if (pictureLeftOfText) {
        layout.pictureLeft = kPictureLeft;
        layout.textLeft = kPictureLeft + pictureWidth + kGap;
        layout.textWidth = std::min(kRightEdge - layout.textLeft, kMaxTextWidth);
    } else {
        layout.pictureLeft = kRightEdge - pictureWidth;
        layout.textLeft = kTextLeft;
        layout.textWidth = std::min(layout.pictureLeft - kGap - kTextLeft, kMaxTextWidth);
    }
    // A picture wider than the page leaves no room: the text is empty, not
    // of negative width.
    layout.textWidth = std::max(layout.textWidth, 0);
    return layout;
}

bool showPageCounter(int indexnumber, int totaleventcount)
{
    return totaleventcount >= 2 && indexnumber >= 1 && indexnumber <= totaleventcount;
}

bool lastPageOfRun(int indexnumber, int totaleventcount)
{
    return showPageCounter(indexnumber, totaleventcount) && indexnumber == totaleventcount;
}

QString pageStyle(bool darkMode)
{
    if (darkMode)
        return QStringLiteral("<style>body { background-color: #2B2B2B; color: #FFFFFF; }a { color: #FF8080; }"
                              "a:visited { color: #CC66CC; }a:hover { color: #FFCC80; }"
                              "table { border-color: #666666; }td, th { border-color: #666666; }</style>");
    return QStringLiteral("<style>body { background-color: #FFFFFF; color: #000000; }a { color: #0000FF; }"
                          "a:visited { color: #800080; }a:hover { color: #FF0000; }</style>");
}

QString withPageStyle(const QString& html, bool darkMode)
{
    const QString style = pageStyle(darkMode);
    const QLatin1String head("<head>");
    const QLatin1String htmlTag("<html>");
    if (const qsizetype at = html.indexOf(head, 0, Qt::CaseInsensitive); at >= 0)
        return html.left(at) + head + style + html.mid(at + head.size());
    if (const qsizetype at = html.indexOf(htmlTag, 0, Qt::CaseInsensitive); at >= 0)
        return html.left(at) + htmlTag + head + style + QStringLiteral("</head>") + html.mid(at + htmlTag.size());
    return style + html;
}

LinkAction linkAction(const QString& link)
{
    const qsizetype colon = link.indexOf(u':');
    // No scheme, a drive letter ("c:") or a file link: a page of the course.
    if (colon < 0 || colon < 2 || link.contains(QLatin1String("FILE:"), Qt::CaseInsensitive))
        return LinkAction::FollowInViewer;
    // Only a link that starts with the scheme: "https:" is no "http:" link,
    // and a script that merely mentions "http:" opens nothing.
    if (link.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return LinkAction::OpenWithShell;
    return LinkAction::Nothing;
}

} // namespace drill_engine
