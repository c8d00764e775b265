#include "toolbox/html_page.h"

#include <algorithm>
#include <gtest/gtest.h>

using toolbox::HtmlPageLimits;
using toolbox::prepareHtmlPage;

namespace {

const QSize kViewer(510, 410);

int count(const QString& text, const QString& what)
{
    return int(text.count(what));
}

} // namespace

TEST(HtmlPage, SizesBeyondTheViewerAreHeldToIt)
{
    struct Case {
        const char* page;
        const char* prepared;
    };
    const Case cases[] = {
        // The 70-byte page that kept the viewer's layout busy for minutes.
        {R"(<img width="2147483647"><td>x<img height="99999999999999999999">)",
         R"(<img width="510"><td>x<img height="410">)"},
        // Only the digits change: quotes and spacing stay as written.
        {"<table width=1000000 cellpadding=99999 border=3><tr><td colspan=99999 rowspan='50000'>a</table>",
         "<table width=510 cellpadding=510 border=3><tr><td colspan=100 rowspan='100'>a</table>"},
        {R"(<img width = "99999.9.9" height='1e400'>)", R"(<img width = "510" height='410'>)"},
        {R"(<img src="a.png" width="9e99" alt="x">)", R"(<img src="a.png" width="510" alt="x">)"},
        {R"(<div style="width: 99999999px; color:#999999">x</div>)",
         R"(<div style="width: 510px; color:#999999">x</div>)"},
        // Sizes within reach, and numbers of other attributes, stay as written.
        {R"(<img src="pic123456.png" width="200" height=50 alt='99999999'>)",
         R"(<img src="pic123456.png" width="200" height=50 alt='99999999'>)"},
        {"<p>1000000 words</p>", "<p>1000000 words</p>"},
        // A "<" that starts no tag is written as text; declarations stay.
        {"<p>a < b <3</p>", "<p>a &lt; b &lt;3</p>"},
        {"<!DOCTYPE html><?xml x?><p>x</p>", "<!DOCTYPE html><?xml x?><p>x</p>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prepareHtmlPage(QString::fromUtf8(c.page), kViewer), QString::fromUtf8(c.prepared)) << c.page;
}

TEST(HtmlPage, NestingIsBoundedAndTheTextKept)
{
    for (const int depth : {10, HtmlPageLimits::kMaxNesting, 4000, 30000}) {
        const QString page = QStringLiteral("<div>").repeated(depth) + QStringLiteral("deep")
                             + QStringLiteral("</div>").repeated(depth);
        const QString prepared = prepareHtmlPage(page, kViewer);
        const int kept = std::min(depth, HtmlPageLimits::kMaxNesting);
        EXPECT_EQ(count(prepared, QStringLiteral("<div>")), kept) << depth;
        EXPECT_EQ(count(prepared, QStringLiteral("</div>")), kept) << depth;
        EXPECT_TRUE(prepared.contains(QStringLiteral("deep"))) << depth;
    }
    // Items that close themselves are no levels: a long list keeps every item.
    const QString list = QStringLiteral("<ul>") + QStringLiteral("<li>item").repeated(3000) + QStringLiteral("</ul>");
    EXPECT_EQ(prepareHtmlPage(list, kViewer), list);
}

TEST(HtmlPage, NulCharactersGoAndALongPageIsCutWithANote)
{
    EXPECT_EQ(prepareHtmlPage(QStringLiteral("<p>a") + QChar(0) + QStringLiteral("b</p>") + QChar(0), kViewer),
              QStringLiteral("<p>ab</p>"));

    const QString paragraph = QStringLiteral("<p>%1</p>").arg(QStringLiteral("x").repeated(90));
    const QString page = paragraph.repeated(4000);   // about 390,000 characters
    const QString prepared = prepareHtmlPage(page, kViewer);
    EXPECT_LE(prepared.size(), HtmlPageLimits::kMaxPageChars);
    EXPECT_TRUE(prepared.endsWith(toolbox::pageCutNote()));
    EXPECT_TRUE(prepared.contains(QStringLiteral("256 KiB")));
    // Never cut inside a tag.
    const QString kept = prepared.left(prepared.size() - toolbox::pageCutNote().size());
    EXPECT_LT(kept.lastIndexOf(u'<'), kept.lastIndexOf(u'>'));
    EXPECT_TRUE(page.startsWith(kept));

    // A page within the limit keeps every character.
    const QString shortPage = paragraph.repeated(100);
    EXPECT_EQ(prepareHtmlPage(shortPage, kViewer), shortPage);
}

TEST(HtmlPage, APreparedPageStaysAsItIs)
{
    const QStringList pages = {
        QStringLiteral(R"(<img width="2147483647"><td>x<img height="99999999999999999999">)"),
        QStringLiteral("<div>").repeated(700) + QStringLiteral("<b>x</b>") + QStringLiteral("</div>").repeated(700),
        QStringLiteral("<p>%1</p>").arg(QStringLiteral("y").repeated(500)).repeated(600),
        QStringLiteral(R"(<img alt='say "hi"' width=99999999>)"),
        QStringLiteral("<!-- open comment <div width=99999999>"),
        // Found by the fuzzer: a stray "<" before a tag left out for depth.
        QStringLiteral("<div>").repeated(HtmlPageLimits::kMaxNesting)
            + QStringLiteral(R"(<<div style="a">text <i x="y">z</i>)"),
        // Found by the fuzzer: quotes inside names and values of a size attribute.
        QStringLiteral(R"(<img alt='a"b' width=")9999 al"'=tab' width=")9999s"> rder=<div>)"),
    };
    for (const QString& page : pages) {
        const QString once = prepareHtmlPage(page, kViewer);
        EXPECT_EQ(prepareHtmlPage(once, kViewer), once) << page.left(60).toStdString();
    }
}
