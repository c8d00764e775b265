#include "drill_engine/top_ten_view.h"

#include "drill_engine/top_ten_form.h"
#include "drill_run/result_texts.h"
#include "toolbox/language.h"
#include "typing_data/result_item.h"
#include "typing_data/top_ten.h"
#include "workspace/workspace.h"

namespace drill_engine {

TTopTenView::TTopTenView(TBookFormEx& book, workspace::Workspace& workspace) : TCustomResultView(book, workspace) {}
TTopTenView::~TTopTenView() = default;

void TTopTenView::Load()
{
    TCustomResultView::Load();
    NoButtons();
    SetShowCancel(false);
    SetTitle(shownTexts().T(drill_run::kTextTopTenTitle));
    form_ = std::make_unique<TTopTenViewStg>();
    setUpList();
    if (TBookFormEx* b = book()) {
        if (ResultPanel)
            b->borrowedControls().moveContents(form_->TopTenPanel, ResultPanel, 0, 0, b->DarkMode());
        if (b->DarkMode()) {
            // The dark colouring lightens the box's text but leaves its ground white.
            QPalette pal = form_->NameBox->palette();
            pal.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
            pal.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
            form_->NameBox->setPalette(pal);
        }
        b->captureBook(3);
    }
    if (!form_->NameBox->isHidden() && form_->NameBox->isEnabled())
        form_->NameBox->setFocus();
}

void TTopTenView::setUpList()
{
    Place = 0;
    if (TopTenName.isEmpty())
        return;
    TopTen = std::make_unique<typing_data::TtopTen>(dataFolder, workspace().texts);
    // A missing file is created with the stand-in rows. A file that is
    // locked or unreadable is never saved over: the list refuses that itself.
    if (TopTen->LoadTop10List(TopTenName) == 0 && TopTen->mayBeSaved())
        TopTen->SaveTop10List(10);
    if (ResultItem)
        Place = TopTen->addToTop10List(int(ResultItem->Score), Name);   // in memory until the name is stored
    refreshCaptions();
    QLineEdit* box = form_->NameBox;
    if (Place >= 1 && Place <= TTopTenViewStg::kRows) {
        const QLabel* row = form_->Names[Place - 1];
        box->move(row->x(), row->y() - 4);
        box->setText(Name);
        box->show();
        box->raise();
    } else {
        box->hide();
    }
}

void TTopTenView::refreshCaptions()
{
    const QStringList rows = TopTen->GetTop10List(TTopTenViewStg::kRows);
    for (int i = 0; i < TTopTenViewStg::kRows && i < rows.size(); ++i) {
        const QStringList fields = rows[i].split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        form_->Names[i]->setText(fields[0]);
        form_->Points[i]->setText(fields[1]);
        form_->Dates[i]->setText(fields[2]);
    }
}

void TTopTenView::storeName()
{
    // Waiting for a locked file runs the event loop: a second Enter must not store twice.
    if (storing_ || !form_ || !TopTen || !ResultItem || form_->NameBox->isHidden())
        return;
    if (Place < 1 || Place > TTopTenViewStg::kRows)
        return;
    storing_ = true;
    QString name = form_->NameBox->text();
    if (name.isEmpty())
        name = shownTexts().T(drill_run::kTextDefaultPlayer);
    form_->NameBox->hide();
    // Reload, add and save under one lock: a score stored meanwhile by
    // another player counts too, and a failed reload stores nothing.
    int status = 1;
    Place = TopTen->StoreScore(TopTenName, int(ResultItem->Score), name, &status);
    refreshCaptions();
    storing_ = false;
}

void TTopTenView::ShortCut(KeyMessage& Msg, bool& Handled)
{
    const bool enter = Msg.key == Qt::Key_Return || Msg.key == Qt::Key_Enter;
    if (!Handled && enter && form_ && !form_->NameBox->isHidden()) {
        Handled = true;
        storeName();
    }
    TCustomResultView::ShortCut(Msg, Handled);
}

void TTopTenView::Unload()
{
    storeName();
    TCustomResultView::Unload();
    form_.reset();
    TopTen.reset();
    SetShowCancel(true);
}

} // namespace drill_engine
