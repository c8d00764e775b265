#pragma once
// TKeyboardWindow: the small tool window with the on-screen keyboard of the
// editor's layout, the studied keys active and the new keys highlighted. It
// follows the tree selection; hidden at first.
#include <QString>
#include <QWidget>
#include <functional>

namespace typing_data::gui {
class TKeyboard;
}

namespace editor_session {
class EditorSession;
}

namespace editor {

class TKeyboardWindow : public QWidget {
    Q_OBJECT
public:
    TKeyboardWindow(editor_session::EditorSession& session, QWidget* parent = nullptr);

    // Reads the layout again (it becomes the workspace's one) and builds a
    // fresh keyboard on it. False when the layout could not be loaded: the
    // error has been reported and the old picture stays.
    bool Showit();
    // On top of the other windows or not; a hidden window stays hidden.
    void setStayOnTop(bool onTop);

    typing_data::gui::TKeyboard* keyboardPic() const { return KeyboardPic; }

    QString keys;      // studied keys shown active; empty: all
    QString newkeys;   // keys highlighted; empty: none

    // FormHide: the window went, by its close box or otherwise.
    std::function<void()> hidden;

    // $ADCEA5 as a Windows colour: red A5, green CE, blue AD.
    static constexpr unsigned kBackground = 0xA5CEAD;

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeKeyboard();
    editor_session::EditorSession& session_;
    typing_data::gui::TKeyboard* KeyboardPic = nullptr;
    bool changingFlags_ = false;
};

} // namespace editor
