// The review wizard's result page: the eight keys before and after.
#include "book_fixture.h"

#include "drill_engine/graph.h"
#include "drill_engine/wiz_result_view.h"

#include <gtest/gtest.h>

namespace {

TEST(WizResultViewTest, BeforeAndAfterChartsOfTheReviewedKeys)
{
    booktest::BookFixture fx;
    fx.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    ASSERT_EQ(fx.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    typing_data::TDifficultKeys& keys = fx.isolation.difficultKeys.active();
    auto setErrors = [&](char ch, int errors) {
        // The key arrays start at the space character, so each printable character's slot is its
        // code minus 32.
        const int i = ch - 32;
        // With 100 hits, 20, 10 and 5 errors give 80, 40 and 20 in the values checked below.
        keys.TotalHits[i] = keys.SampleHits[i] = 100;
        keys.ErrorHits[i] = errors;
    };
    setErrors('a', 20);   // index 80
    setErrors('b', 10);   // index 40
    drill_engine::TWizResultView page(*fx.book, fx.isolation.ws);
    // Takes the before values of the listed keys now, before the errors change.
    page.SetBeforeValues(QStringLiteral("ab"));
    // Only 'a' changes, so 'b' reads 40 in the after values too.
    setErrors('a', 5);    // after the drill: 20
    page.SetAfterValues();
    EXPECT_EQ(page.DiffChars[0], "a");
    // Slots past the listed keys are filled with a space.
    EXPECT_EQ(page.DiffChars[2], " ");
    EXPECT_DOUBLE_EQ(page.BeforeValues[0], 80);
    EXPECT_DOUBLE_EQ(page.AfterValues[0], 20);
    EXPECT_DOUBLE_EQ(page.AfterValues[1], 40);
    // Runs inside ShowModal, once the graphs have been built.
    booktest::later([&] {
        EXPECT_EQ(fx.book->Title(), "Review Results");
        ASSERT_TRUE(page.BeforeGraph && page.AfterGraph);
        EXPECT_EQ(page.BeforeGraph->geometry(), QRect(-5, 26, 350, 155));
        EXPECT_EQ(page.AfterGraph->geometry(), QRect(-5, 228, 350, 155));
        EXPECT_EQ(page.BeforeGraph->TextList.size(), 10);
        EXPECT_EQ(page.BeforeGraph->TextList.first(), "a");
        EXPECT_EQ(page.BeforeGraph->LineList.size(), 3);
        EXPECT_EQ(page.form()->Label1->text(), "Before the review");
        page.SetCloseResult(1);
    });
    EXPECT_EQ(page.ShowModal(), 1);
    // The graphs exist only while the page is shown; once it closes, the pointers are null.
    EXPECT_FALSE(page.BeforeGraph);
}

} // namespace
