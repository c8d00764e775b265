// The top-ten page: the name box over the new row, Enter storing the name
// without closing, the store on leaving, and scores that do not enter.
#include "book_fixture.h"

#include "drill_engine/top_ten_form.h"
#include "drill_engine/top_ten_view.h"
#include "typing_data/result_item.h"
#include "typing_data/top_ten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TopTenViewTest : public ::testing::Test {
protected:
    TopTenViewTest()
    {
        // The English texts must load before the page is built, since the page's captions (such as
        // the "Top Ten" title checked below) come from them; Load is expected to return 0 here.
        fx.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        EXPECT_EQ(fx.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        page.ResultItem = &result;
        page.Name = QStringLiteral("Bob");
        page.TopTenName = QStringLiteral("Wordtris");
        // The page's data folder is the isolated root, so every run starts without a stored
        // Wordtris list.
        page.dataFolder = fx.isolation.root.path() + u'/';
        result.DataFormat = QStringLiteral("GAME");
    }
    // The list for the top-ten name "Wordtris" is stored in this file under the isolated root,
    // next to the page's data folder.
    QString file() const { return fx.isolation.root.file(QStringLiteral("Wordtris.kvtopten")); }
    QByteArray bytes() const
    {
        QFile f(file());
        // A missing file reads as an empty array, so the tests can compare "no file" with "file
        // written".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Row i (1-based) of the stored list.
    typing_data::TtopTable stored(int i)
    {
        // A fresh list is read from disk on each call, so this shows what was actually saved
        // rather than what the page holds in memory.
        typing_data::TtopTen list(page.dataFolder, fx.isolation.ws.texts);
        list.LoadTop10List(QStringLiteral("Wordtris"));
        return list.row(i);
    }

    booktest::BookFixture fx;
    typing_data::TResultItem result;
    // Members are built in declaration order: fx and result must come before page, which takes a
    // reference to *fx.book and the workspace.
    drill_engine::TTopTenView page{*fx.book, fx.isolation.ws};
};

TEST_F(TopTenViewTest, EnterStoresTheNameAndKeepsThePageOpen)
{
    // With the default first row at 930, an equal score lands at place 2, so ties rank below the
    // existing entry.
    result.Score = 930;   // equal to the first row: it goes below it
    QByteArray afterEnter;
    // The checks are queued to run inside the modal loop that ShowModal starts below, while the
    // page is on screen.
    booktest::later([&] {
        drill_engine::TTopTenViewStg* f = page.form();
        ASSERT_TRUE(f);
        EXPECT_EQ(fx.book->Title(), "Top Ten");
        EXPECT_EQ(page.Place, 2);
        ASSERT_FALSE(f->NameBox->isHidden());
        // Names[1] is row 2 (0-based), and the name box sits 4 pixels above that row's label.
        EXPECT_EQ(f->NameBox->pos(), f->Names[1]->pos() - QPoint(0, 4));
        EXPECT_EQ(f->NameBox->text(), "Bob");
        // Row 2 on disk still holds the default 860 until the name is confirmed.
        EXPECT_EQ(stored(2).score, 860);   // not in the file before the name is stored
        f->NameBox->setFocus();
        f->NameBox->setText(QStringLiteral("Ann"));
        booktest::press(fx.book.get(), Qt::Key_Return);
        // A close result of 0 after Enter means the page is still open.
        EXPECT_EQ(page.CloseResult(), 0);
        EXPECT_TRUE(f->NameBox->isHidden());
        EXPECT_EQ(f->Names[1]->text(), "Ann");
        EXPECT_EQ(f->Points[1]->text(), "930");
        afterEnter = bytes();
        booktest::press(fx.book.get(), Qt::Key_Return);   // the box is gone: Enter now ends the page
        // If the second Enter left the page open, closing it here makes sure ShowModal returns.
        if (page.CloseResult() == 0)
            page.SetCloseResult(1);
    });
    page.ShowModal();
    EXPECT_FALSE(fx.watchdogFired);
    EXPECT_EQ(stored(2).name, "Ann");
    EXPECT_EQ(stored(2).score, 930);
    EXPECT_EQ(stored(3).score, 860);
    EXPECT_EQ(bytes(), afterEnter);   // leaving stored nothing more
    // The file holds ten rows of 268 bytes each.
    EXPECT_EQ(afterEnter.size(), 10 * 268);
}

TEST_F(TopTenViewTest, LeavingStoresTheNameAndAnEmptyBoxGivesTheDefaultName)
{
    // 500 is below 510 (row 7) and above 440, so the new entry takes row 8.
    result.Score = 500;   // defaults 930, 860, 790, 720, 650, 580, 510, 440, ...: row 8
    booktest::later([&] {
        ASSERT_TRUE(page.form());
        EXPECT_EQ(page.Place, 8);
        // An empty name box is stored under the default name checked below, "Player".
        page.form()->NameBox->clear();
        page.SetCloseResult(1);
    });
    page.ShowModal();
    EXPECT_EQ(stored(8).name, "Player");
    EXPECT_EQ(stored(8).score, 500);
}

TEST_F(TopTenViewTest, ScoreBelowTheListShowsNoBoxAndWritesNothingMore)
{
    // The tenth default row is 300, so 299 does not enter the list and Place stays 0.
    result.Score = 299;
    QByteArray created;
    booktest::later([&] {
        ASSERT_TRUE(page.form());
        EXPECT_EQ(page.Place, 0);
        EXPECT_TRUE(page.form()->NameBox->isHidden());
        EXPECT_EQ(page.form()->Points[9]->text(), "300");
        created = bytes();   // the missing file was created with the default rows
        page.SetCloseResult(1);
    });
    page.ShowModal();
    EXPECT_EQ(created.size(), 10 * 268);
    // Closing the page left the file exactly as it was when created: a score that does not place
    // writes nothing.
    EXPECT_EQ(bytes(), created);
}

TEST_F(TopTenViewTest, NamesAreShownAsPlainText)
{
    typing_data::TtopTen list(page.dataFolder, fx.isolation.ws.texts);
    list.LoadTop10List(QStringLiteral("Wordtris"));
    // SaveTop10List(10) is expected to return 1 once the markup-like name is written.
    list.SetName(1, QStringLiteral("<b>Eve</b>"));
    ASSERT_EQ(list.SaveTop10List(10), 1);
    // A score of 0 does not place, so the page only shows the stored list.
    result.Score = 0;
    booktest::later([&] {
        ASSERT_TRUE(page.form());
        EXPECT_EQ(page.form()->Names[0]->text(), "<b>Eve</b>");
        EXPECT_EQ(page.form()->Names[0]->textFormat(), Qt::PlainText);
        page.SetCloseResult(1);
    });
    page.ShowModal();
}

} // namespace
