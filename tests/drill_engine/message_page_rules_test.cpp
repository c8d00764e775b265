// The window-free rules of the message and HTML pages: the layout beside a
// picture, the page counter, the colour style put into a page and where a
// clicked link may lead. Expected values are worked out from the rules by hand.
#include "drill_engine/message_page_rules.h"

#include <gtest/gtest.h>

namespace {

using drill_engine::LinkAction;

TEST(MessageLayout, TextBesidePictures)
{
    struct Case {
        int pictureWidth;
        bool left;
        int pictureLeft, textLeft, textWidth;
    } cases[] = {
        {0, false, 0, 130, 360},     // no picture
        {0, true, 0, 130, 360},
        {186, true, 30, 231, 310},   // 30 + 186 + 15; up to x 541
        {186, false, 355, 30, 310},  // ends at 541; 355 - 15 - 30
        {100, true, 30, 145, 360},   // room for more than 360
        {100, false, 441, 30, 360},
        {496, true, 30, 541, 0},     // exactly no room left
        {496, false, 45, 30, 0},
        {497, true, 30, 542, 0},     // one pixel more: still 0, never -1
        {600, false, -59, 30, 0},
    };
    for (const Case& c : cases) {
        const drill_engine::MessageLayout layout = drill_engine::messageLayout(c.pictureWidth, c.left);
        const std::string what = std::to_string(c.pictureWidth) + (c.left ? " left" : " right");
        if (c.pictureWidth > 0) {
            EXPECT_EQ(layout.pictureLeft, c.pictureLeft) << what;
        }
        EXPECT_EQ(layout.textLeft, c.textLeft) << what;
        EXPECT_EQ(layout.textWidth, c.textWidth) << what;
    }
    EXPECT_EQ(drill_engine::MessageLayout::kTop, 80);
    EXPECT_EQ(drill_engine::MessageLayout::kTextHeight, 385);
}

TEST(MessagePageCounter, OnlyInsideARunOfTwoOrMore)
{
    struct Case {
        int index, total;
        bool shown, last;
    } cases[] = {
        {1, 1, false, false},   // a lone page
        {1, 0, false, false},
        {1, 3, true, false},
        {2, 3, true, false},
        {3, 3, true, true},
        {4, 3, false, false},   // a later page of the exercise: no "4 / 3"
        {5, 3, false, false},
        {0, 3, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drill_engine::showPageCounter(c.index, c.total), c.shown) << c.index << "/" << c.total;
        EXPECT_EQ(drill_engine::lastPageOfRun(c.index, c.total), c.last) << c.index << "/" << c.total;
    }
}

TEST(PageStyle, GoesIntoTheHeadAndLeavesTheRestAsItWas)
{
    const QString dark = drill_engine::pageStyle(true);
    EXPECT_TRUE(dark.startsWith("<style>body { background-color: #2B2B2B; color: #FFFFFF; }"));
    EXPECT_TRUE(dark.endsWith("td, th { border-color: #666666; }</style>"));
    const QString light = drill_engine::pageStyle(false);
    EXPECT_EQ(light, "<style>body { background-color: #FFFFFF; color: #000000; }a { color: #0000FF; }"
                     "a:visited { color: #800080; }a:hover { color: #FF0000; }</style>");
    struct Case {
        QString html;
        QString expected;   // with S for the style
    } cases[] = {
        {"<p>Hi</p>", "S<p>Hi</p>"},
        {"<HTML><BODY>Hi</BODY></HTML>", "<html><head>S</head><BODY>Hi</BODY></HTML>"},
        {"<html><HEAD><TITLE>Ab</TITLE></HEAD><body>Cd</body>", "<html><head>S<TITLE>Ab</TITLE></HEAD><body>Cd</body>"},
        // Only the first head; a second one is text of the page.
        {"<head>x<head>", "<head>Sx<head>"},
        // A letter whose lower case is longer than itself comes before the head:
        // the style still goes right after "<head>", and the letter stays.
        {QString::fromUtf8("<p>\u0130stanbul</p><HEAD>T"), QString::fromUtf8("<p>\u0130stanbul</p><head>ST")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drill_engine::withPageStyle(c.html, true), QString(c.expected).replace("S", dark)) << c.html.toStdString();
        EXPECT_EQ(drill_engine::withPageStyle(c.html, false), QString(c.expected).replace("S", light)) << c.html.toStdString();
    }
}

TEST(PageLinks, WhereAClickMayLead)
{
    struct Case {
        const char* link;
        LinkAction action;
    } cases[] = {
        {"page2.htm", LinkAction::FollowInViewer},
        {"sub/page.htm#part", LinkAction::FollowInViewer},
        {"#top", LinkAction::FollowInViewer},
        {"c:\\pages\\x.htm", LinkAction::FollowInViewer},   // a drive letter
        {"FILE:page2.htm", LinkAction::FollowInViewer},
        {"file:///etc/passwd", LinkAction::FollowInViewer},  // the viewer then keeps it inside the course
        {"http://example.com/", LinkAction::OpenWithShell},
        {"HTTP://EXAMPLE.COM/", LinkAction::OpenWithShell},
        {"mailto:someone@example.com", LinkAction::OpenWithShell},
        {"MailTo:someone@example.com", LinkAction::OpenWithShell},
        {"https://example.com/", LinkAction::Nothing},
        {"javascript:open('http://example.com/')", LinkAction::Nothing},
        {"news:mailto:x", LinkAction::Nothing},
        {"ftp://example.com/", LinkAction::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_engine::linkAction(QString::fromLatin1(c.link)), c.action) << c.link;
}

} // namespace
