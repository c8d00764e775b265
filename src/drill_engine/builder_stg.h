#pragma once
// TBuilderStg: the holder form of the review wizard's choice page. Three
// numbered steps: which keys (the difficult ones, the chapter's, or up to six
// typed in), which method (keyboard exercise, text exercise or a game), and
// the start button; below, the keyboard with the difficult keys marked.
#include "drill_engine/book_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace settings {
class TLocalize;
}

namespace drill_engine {

class TBuilderStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the captions.
    explicit TBuilderStg(const settings::TLocalize& texts);

    // Where the keyboard picture goes on the page, and the most room it has.
    static constexpr int kKeyboardLeft = 40;
    static constexpr int kKeyboardTop = 343;
    static constexpr int kKeyboardWidth = 504;
    static constexpr int kKeyboardHeight = 176;

    QWidget* LeftPage;
    QLabel* Step1;
    QLabel* Step2;
    QLabel* Step3;
    QLabel* KeyLabel;
    QWidget* KeyPanel;
    QRadioButton* DifficultKeyOpt;
    QLabel* DifKeys;
    QRadioButton* CurrentKeys;
    QLabel* StudiedKeys;
    QRadioButton* ChooseKeys;
    QLineEdit* YourKeys;
    QLabel* MethodLabel;
    QWidget* MethodPanel;
    QRadioButton* KeyboardRev;
    QRadioButton* TextRev;
    QRadioButton* GameMethod;
    QComboBox* GameCombo;
    // Why the page cannot start the review as chosen; empty when it can.
    QLabel* MessageLbl;
    TSpeedButton2* OKBtn;
    TSpeedButton2* CancelBtn;
    QLabel* DiffKeysLabel;
};

} // namespace drill_engine
