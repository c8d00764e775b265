#pragma once
// TTopTenView: the top-ten page after a game. It shows the game's ten best
// scores with the new one in its place, and lets the player type a name
// over the row it took. The score reaches the file only when the name is
// stored (Enter in the name box, or leaving the page).
#include "drill_engine/result_view.h"

#include <QString>
#include <memory>

namespace typing_data {
class TResultItem;
class TtopTen;
} // namespace typing_data

namespace drill_engine {

class TTopTenViewStg;

class TTopTenView : public TCustomResultView {
public:
    TTopTenView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TTopTenView() override;

    void Load() override;
    void Unload() override;
    void ShortCut(KeyMessage& Msg, bool& Handled) override;

    TTopTenViewStg* form() const { return form_.get(); }

    std::unique_ptr<typing_data::TtopTen> TopTen;
    int Place = 0;
    const typing_data::TResultItem* ResultItem = nullptr;
    QString Name;          // the default player name
    QString TopTenName;    // names the list's file
    QString dataFolder;    // where the list's file lives

private:
    void setUpList();
    void refreshCaptions();
    void storeName();

    std::unique_ptr<TTopTenViewStg> form_;
    bool storing_ = false;
};

} // namespace drill_engine
