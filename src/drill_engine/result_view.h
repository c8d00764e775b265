#pragma once
// TCustomResultView: the base of the result pages, with its holder form
// TResultViewStg (a panel with OK and Cancel and the place a page draws in).
#include "drill_engine/book_view.h"

#include <QLabel>
#include <memory>

namespace settings {
class TLocalize;
}

namespace drill_engine {

class TResultViewStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the buttons.
    explicit TResultViewStg(const settings::TLocalize& texts);

    QWidget* ResultViewPanel;
    TShapeBox* Shape10;
    TSpeedButton2* OKBtn;
    TSpeedButton2* CancelEventBtn;
    TImageBox* ShadingLeftPic;
    TImageBox* ShadingRightPic;
    QWidget* ResultPanel;
};

class TCustomResultView : public TCustomBookView {
public:
    TCustomResultView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TCustomResultView() override;

    void Load() override;
    void Unload() override;
    void SetTitle(const QString& ATitle);

    bool LoadDefaultComponents = true;
    QWidget* ResultPanel = nullptr;

protected:
    TResultViewStg* holder() const { return holder_.get(); }

private:
    std::unique_ptr<TResultViewStg> holder_;
};

} // namespace drill_engine
