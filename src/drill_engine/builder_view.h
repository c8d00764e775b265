#pragma once
// TBuilderView: the review wizard's choice page. The learner picks the keys
// (difficult, studied, or typed in) and the method; the page checks that
// typed-in keys can be typed on the layout before it lets the review start.
// Close results: 1 start the review, 2 cancel.
#include "drill_engine/book_view.h"
#include "drill_engine/builder_stg.h"

#include <functional>
#include <memory>

namespace typing_data::gui {
class TKeyboard;
}

namespace drill_engine {

class TBuilderView : public TCustomBookView {
public:
    TBuilderView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TBuilderView() override;

    void Load() override;
    void AfterLoad() override;
    void Unload() override;
    void ButtonClick(QObject* Sender) override;
    void ShortCut(KeyMessage& Msg, bool& Handled) override;

    TBuilderStg* form() const { return form_.get(); }
    typing_data::gui::TKeyboard* keyboard() const { return KeyboardPic.get(); }
    // Shows why the review cannot start as chosen (empty: nothing to say).
    void showMessage(const QString& text);

    int KeyChoice = 1;          // 1 difficult keys, 2 studied keys, 3 chosen keys
    QString CustomKeys;
    int ExerciseChoice = 1;     // 1 keyboard, 2 text, 5 Clouds, 6 WordTris, 7 Cloud race
    bool KeyboardOn = true;
    bool TextOn = true;
    QString StudiedKeys;
    QString DiffKeys;
    // Called once the page has loaded, while it shows (the harness answers it there).
    std::function<void(TBuilderView&)> onShown;

private:
    void placeKeyboard(bool dark);
    void darkenEntries();
    // Whether the keys typed in can be typed on the learner's layout; says
    // which cannot on the page when some cannot.
    bool chosenKeysTypeable();

    std::unique_ptr<TBuilderStg> form_;
    // Freed before the holder form it belongs to while the page is not shown.
    std::unique_ptr<typing_data::gui::TKeyboard> KeyboardPic;
};

} // namespace drill_engine
