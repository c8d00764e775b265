#pragma once
// TTheSettingsDlg: "Keyboard Layout Settings", the editor user's keyboard
// layout (detected or chosen) and the course tree's language filter. Every
// change is stored at once through KeyboardSettings; the window reacts to
// layout changes through keyboardChanged.
#include "editor_session/keyboard_settings.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace editor {

class TTheSettingsDlg : public QDialog {
    Q_OBJECT
public:
    TTheSettingsDlg(editor_session::EditorSession& session, QWidget* parent = nullptr);

    // Fills the controls for Settings1Click (the layout list anew each time).
    void prepare();
    // Runs the dialog modally; afterwards activeLanguage() tells the filter.
    void run();
    QString activeLanguage() const;

    // A layout choice was stored. `clearKeys`: the keyboard window drops its
    // key lists (the detect/manual switch) or keeps them (a layout picked).
    std::function<void(bool clearKeys)> keyboardChanged;

    QRadioButton* AutoDetect = nullptr;
    QRadioButton* Manual = nullptr;
    QComboBox* Keyboardbase = nullptr;
    QRadioButton* alllangs = nullptr;
    QRadioButton* onelang = nullptr;
    QComboBox* LangFilter = nullptr;
    QPushButton* OKBtn = nullptr;

    static QString keyboardNote()
    {
        return QStringLiteral("Please choose the keyboard for which you are adjusting or creating the study material. "
                              "Please note, that this selection affects how the certain courses will appear. For easy "
                              "editing, it is recommended that your keyboard layout matches the selection.");
    }
    static QString languageNote() { return QStringLiteral("This language is also used as a default for new courses."); }

private:
    void AutoDetectClick();
    void ManualClick();
    void KeyboardbaseChange();
    void LangFilterChange();

    editor_session::KeyboardSettings settings_;
    bool filling_ = false;
};

} // namespace editor
