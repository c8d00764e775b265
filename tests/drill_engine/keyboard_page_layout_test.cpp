// The pages with a keyboard as the learner sees them, light and dark: no
// control covers another or hangs out of its parent, every key of the
// keyboard is drawn inside it, the instructions are shown whole, and in the
// dark the hand and the page share one ground with no light frame round it.
#include "drill_line_run.h"
#include "drill_engine/page_overlaps.h"
#include "typing_data/gui/layout_check.h"

#include "drill_engine/intro_keys_event.h"
#include "drill_engine/keyboard_drill_parts.h"
#include "drill_engine/keyboard_event.h"
#include "drill_engine/new_keys_event.h"
#include "settings/localize.h"
#include "support/platform/keyboard/fake_layout_service.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace {

using typing_data::gui::layoutViolations;


struct PageFixture : booktest::BookFixture {
    platform::FakeLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts{&layouts};

    explicit PageFixture(bool dark)
    {
        isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        loaded = isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full) == 0;
        auto qwerty = std::make_unique<typing_data::TKeyDataExt>();
        loaded = loaded
                 && qwerty->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"),
                                         &isolation.texts)
                        == 1;
        isolation.ws.learner.keyData = std::move(qwerty);
        book->SetDarkMode(dark);
    }
    ~PageFixture() { isolation.ws.learner.keyData.reset(); }

    int run(const QString& line, const std::function<void(drill_run::TEvent*)>& during)
    {
        return booktest::runDrillLine(book.get(), isolation.ws, line, during);
    }

    bool loaded = false;
};

// Shown as the book shows it, with an area.
bool shown(const QWidget* w, const QWidget* window)
{
    return w && w->isVisibleTo(window) && !w->geometry().isEmpty();
}

// The label's whole text fits its rectangle.
bool wholeText(const QLabel* label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->width()) <= label->height();
    return label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height();
}

struct PageCase {
    const char* line;
    QList<int> tips;   // the language texts of the instructions, top to bottom
};

const PageCase kPages[] = {
    {"EVENT=KEY2;0;fff jjj fjf jfj ffj jjf fj jf;SPACE;2;3", {1708, 1709}},
    {"EVENT=WORD2;0;fff jjj fjf jfj ddd kkk;SPACE", {1724}},
    {"EVENT=SENTENCE2;0;The quick brown fox jumps over the lazy dog.;ENTER", {1710}},
    {"EVENT=KEYINTRO;0;hello;fj;PRESS", {}},
    {"EVENT=KEYINTRO;0;Your index fingers rest on F and J.;fj;SHOW", {}},
    // The paragraph drills show the keys pressed on a keyboard, without a hand.
    {"EVENT=PARAGRAPH2;0;The quick brown fox jumps over the lazy dog.%0D%0AA second line.;ENTER", {}},
    {"EVENT=EASYEXAM;0;The quick brown fox jumps over the lazy dog.%0D%0AA second line.;true", {}},
    // The older keyboard drills: their own model areas, no instructions.
    {"EVENT=KEYBOARD;0;fff jjj fjf jfj ffj jjf fj jf;SPACE", {}},
    {"EVENT=KEYBROW;0;fff jjj fjf jfj ddd kkk;SPACE", {}},
    {"EVENT=KEYBSENTENCE;0;The quick brown fox jumps over the lazy dog.;ENTER", {}},
    {"EVENT=KEYBPARAGRAPH;0;The quick brown fox jumps over the lazy dog.%0D%0AA second line.;ENTER", {}},
    {"EVENT=NEWKEYS;0;asdf jkl;SPACE;3;5", {}},
    {"EVENT=WORD;0;keyboard drills;SPACE;2;3", {}},
};

void checkPage(bool dark, const PageCase& c)
{
    SCOPED_TRACE(std::string(c.line) + (dark ? " dark" : " light"));
    PageFixture f(dark);
    ASSERT_TRUE(f.loaded);
    bool ran = false;
    f.run(QString::fromLatin1(c.line), [&](drill_run::TEvent* drill) {
        ASSERT_TRUE(drill);
        ran = true;
        QWidget* window = f.book.get();
        const QStringList faults = layoutViolations(window, drill_engine::pageOverlapsMeant());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

        // Every key of the keyboard where the keyboard is.
        // (The keyboard has no meta-object of its own: found by its type.)
        typing_data::gui::TKeyboard* keyboard = nullptr;
        for (QWidget* w : f.book->findChildren<QWidget*>())
            if (auto* k = dynamic_cast<typing_data::gui::TKeyboard*>(w); k && shown(k, window))
                keyboard = k;
        ASSERT_TRUE(keyboard);
        typing_data::TKeyDataExt* data = keyboard->KeyData();
        ASSERT_TRUE(data && !data->Keys.empty());
        for (const auto& key : data->Keys)
            EXPECT_TRUE(keyboard->rect().contains(keyboard->keyRect(*key)))
                << key->getCaption(0).toStdString() << " at " << keyboard->keyRect(*key).x() << ','
                << keyboard->keyRect(*key).y();

        // The instructions, each whole and in its order.
        const char* const tipNames[] = {"TipText1", "TipText2"};
        for (int i = 0; i < 2; ++i) {
            const auto* tip = f.book->findChild<QLabel*>(QLatin1String(tipNames[i]));
            ASSERT_TRUE(tip);
            if (i >= c.tips.size()) {
                EXPECT_FALSE(shown(tip, window)) << tipNames[i];
                continue;
            }
            EXPECT_TRUE(shown(tip, window)) << tipNames[i];
            EXPECT_EQ(tip->text(), f.isolation.texts.T(c.tips.at(i)));
            EXPECT_TRUE(wholeText(tip)) << tipNames[i] << ' ' << tip->width() << 'x' << tip->height();
        }

        // Keyboard and hand lie on the page's own ground, and no shading
        // frames a dark page: grabbed, the keyboard between its keys, the
        // corner of the hand picture and the page have one colour.
        const QImage book = f.book->Book->grab().toImage();
        const QColor ground = f.book->Book->palette().color(QPalette::Window);
        int between = 0;
        for (int y = 0; y < keyboard->height() && between < 20; y += 3)
            for (int x = 0; x < keyboard->width() && between < 20; x += 7) {
                const QPoint at(x, y);
                bool onKey = false;
                for (const auto& key : data->Keys)
                    onKey = onKey || keyboard->keyRect(*key).adjusted(-1, -1, 1, 1).contains(at);
                if (onKey)
                    continue;
                ++between;
                EXPECT_EQ(book.pixelColor(keyboard->geometry().topLeft() + at).rgb(), ground.rgb())
                    << "keyboard at " << x << ',' << y;
            }
        EXPECT_GT(between, 0);
        auto* page = dynamic_cast<drill_engine::KeyboardDrillParts*>(drill);
        if (page) {
            EXPECT_TRUE(shown(page->fingers(), window));
            const QPoint corner = page->fingers()->geometry().topLeft() + QPoint(2, 2);
            EXPECT_EQ(book.pixelColor(corner).rgb(), ground.rgb()) << "hand corner";
        }
        if (dark) {
            for (const char* shading : {"TopShadingPic", "BottomShadingPic", "LeftShadingPic", "RightShadingPic"})
                EXPECT_FALSE(shown(f.book->findChild<QWidget*>(QLatin1String(shading)), window)) << shading;
        }
    });
    EXPECT_TRUE(ran);
}

TEST(KeyboardDrillPages, NothingOverlapsAndTheInstructionsShowWholeInLightAndDark)
{
    for (const bool dark : {false, true})
        for (const PageCase& c : kPages)
            checkPage(dark, c);
}

} // namespace
