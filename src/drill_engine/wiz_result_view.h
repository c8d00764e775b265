#pragma once
// TWizResultView: the review wizard's result page. Eight keys' difficulty
// before and after the review drill, as two bar charts one above the other.
#include "drill_engine/result_view.h"

#include <QLabel>
#include <QString>
#include <array>
#include <memory>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TResultItem;
}

namespace typing_data::gui {
class TGraph;
}

namespace drill_engine {

// The graph control is the keyboard library's (drill_engine/graph.h).
using typing_data::gui::TGraph;

class TReviewResultViewStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the headings.
    explicit TReviewResultViewStg(const settings::TLocalize& texts);
    QWidget* WizResultPanel;
    QLabel* Label1;
    QLabel* Label2;
};

class TWizResultView : public TCustomResultView {
public:
    static constexpr int kKeys = 8;

    TWizResultView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TWizResultView() override;

    // The keys the review drill is built from, with their difficulty now.
    void SetBeforeValues(const QString& AChars);
    // Their difficulty after the drill.
    void SetAfterValues();

    void Load() override;
    void Unload() override;

    TGraph* BeforeGraph = nullptr;
    TGraph* AfterGraph = nullptr;
    std::array<QString, kKeys> DiffChars;   // one character each, a space where there is none
    std::array<double, kKeys> BeforeValues{};
    std::array<double, kKeys> AfterValues{};
    const typing_data::TResultItem* ResultItem = nullptr;

    TReviewResultViewStg* form() const { return form_.get(); }

private:
    TGraph* makeGraph(const char* name, int y, const std::array<double, kKeys>& values);
    std::unique_ptr<TReviewResultViewStg> form_;
};

} // namespace drill_engine
