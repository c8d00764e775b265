#pragma once
// A user with a typing-test result in a temporary folder, our own English
// texts for the reports, and a report generator drawing onto pages in
// memory (the virtual 768 x 1014 page at 96 ppi) with a trace of everything
// drawn.
#include "support/test_workspace.h"

#include "reports/page_pictures.h"
#include "reports/picture_surface.h"
#include "reports/reports.h"
#include "typing_data/typed_text.h"
#include "typing_data/typed_text_file.h"
#include "typing_data/user.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace report_test {

using reports::DrawnItem;

// The report texts in the form of a language file: "\+" is a space at either end.
inline const char* kReportTexts = "0=language.eng\r\n"
                                  "1=Korvala\r\n"
                                  "12=abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
                                  "208=WPM\r\n"
                                  "209=CPM\r\n"
                                  "374=\\+min\r\n"
                                  "462=Name\r\n"
                                  "1063=Diploma\r\n"
                                  "1064=This is to certify that\r\n"
                                  "1065=has completed the typing test with the following results.\r\n"
                                  "1070=Signature\r\n"
                                  "1071=Issued with Korvala.\r\n"
                                  "1072=The results are measured over the whole test.\r\n"
                                  "1109=Typing Test Report\r\n"
                                  "1141=\\+-\\+\r\n"
                                  "1142=\\+-\\+\r\n"
                                  "1143=Page\\+\r\n"
                                  "1242=Untimed\r\n"
                                  "1380=Date\r\n"
                                  "1381=Gross speed\r\n"
                                  "1382=Gross hits\r\n"
                                  "1383=Typing time\r\n"
                                  "1384=Accuracy\r\n"
                                  "1385=Error hits\r\n"
                                  "1386=Time typed\r\n"
                                  "1387=Net speed\r\n"
                                  "1388=Net hits\r\n"
                                  "1392=Test\r\n"
                                  "1393=errors\r\n"
                                  "1451=Detailed Results\r\n"
                                  "1452=Results\r\n"
                                  "1453=Typing Test\r\n"
                                  "1455=Typed text\r\n"
                                  "1456=\\+of\\+\r\n"
                                  "1672=Passed\r\n"
                                  "1673=Not passed\r\n";

// The figures of the example: gross 40 and net 38 words per minute (200 and
// 190 characters), 96 % accuracy, 5 minutes typed of 10, 1000 hits with 2
// errors counted 5 times each.
inline typing_data::TResultItem exampleResult(unsigned id = 1)
{
    typing_data::TResultItem r(id);
    r.IDFormat = QStringLiteral("NAME");
    r.IDName = QStringLiteral("Exam 1");
    r.DataFormat = QStringLiteral("TEST");
    r.TestName = QStringLiteral("Speed exam");
    r.DateTime = 46000.5;
    r.TypingTime = 300;
    r.FullTime = 600;
    r.Completed = true;
    r.Passed = true;
    r.GrossSpeed = 200;
    r.NetSpeed = 190;
    r.Accuracy = 96;
    r.GrossHits = 1000;
    r.Errors = 2;
    r.ErrorFactor = 5;
    return r;
}

// The virtual page: 768 x 1014 pixels for 2400 x 3357 units.
constexpr double kXScaling = 768.0 / 2400;   // 0.32
constexpr double kYScaling = 1014.0 / 3357;  // 0.30205...

// The height of a line of text, from Qt's own metrics of the font.
inline int lineHeight(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetrics(f).height();
}

inline int widthOf(const QString& family, int pixelSize, bool bold, const QString& text)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetrics(f).horizontalAdvance(text);
}

class ReportTest : public ::testing::Test {
protected:
    ReportTest()
    {
        isolation_.withFakeClock();
        clock.setNow(46004.25);   // 13 December 2025, 6:00
        root.write(QStringLiteral("language.eng"), kReportTexts);
        texts.setFolder(root.path());
        EXPECT_EQ(texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        folders = typing_data::UserFolders::inFolder(root.path());
        QString error;
        user = typing_data::TUser::createNewUser(ws.userContext(folders), QStringLiteral("Dana"), &error);
        EXPECT_TRUE(user) << error.toStdString();
        generator.setSurfaceFactory([this] { return std::make_unique<reports::PictureSurface>(pages); });
        generator.setTrace(&drawn);
    }

    // Writes the typed-text record of result `id`.
    void saveTypedText(const typing_data::TTypedText& text, unsigned id = 1)
    {
        ASSERT_EQ(text.Save(typedTextFile(id)), 1);
    }
    // Writes raw bytes as the typed-text record of result 1 (a record the
    // writer would never make).
    void writeTypedText(const QByteArray& bytes)
    {
        QFile file(typedTextFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString typedTextFile(unsigned id = 1) const
    {
        return typing_data::typedTextFileName(user->Results->TypedTextBase, id);
    }

    // The drawn texts, in drawing order.
    std::vector<DrawnItem> textItems(int page = 0) const
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Text && (page == 0 || d.page == page))
                out.push_back(d);
        return out;
    }
    // The first drawn text equal to `text`; fails the test when there is none.
    DrawnItem textItem(const QString& text) const
    {
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Text && d.text == text)
                return d;
        ADD_FAILURE() << "nothing drew \"" << text.toStdString() << "\"";
        return {};
    }
    bool drew(const QString& text) const
    {
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Text && d.text == text)
                return true;
        return false;
    }
    // The text drawn at x on the line of `label`; empty when none.
    QString valueBeside(const QString& label, int x) const
    {
        const DrawnItem l = textItem(label);
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Text && d.page == l.page && d.y == l.y && d.x == x)
                return d.text;
        return {};
    }
    std::vector<DrawnItem> linesOfWidth(int width) const
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Line && d.lineWidth == width)
                out.push_back(d);
        return out;
    }
    // The items of the typed text: everything drawn in fixed pitch below the
    // page header (which a page begun in the middle of the typed text writes
    // in the typed text's font too), at y = round(150 x 0.302) = 45.
    std::vector<DrawnItem> typedItems() const
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& d : drawn)
            if (d.kind == DrawnItem::Kind::Text && d.family == reports::kReportFixedFontFamily && d.y != 45)
                out.push_back(d);
        return out;
    }

private:
    testsupport::TestWorkspace isolation_;

protected:
    workspace::Workspace& ws = isolation_.ws;
    testsupport::TempDir& root = isolation_.root;
    platform::FakeClock& clock = isolation_.clock;
    settings::TLocalize& texts = isolation_.texts;
    typing_data::UserFolders folders;
    std::unique_ptr<typing_data::TUser> user;
    reports::PagePictures pages;
    std::vector<DrawnItem> drawn;
    reports::TReports generator{texts};
};

} // namespace report_test
