#pragma once
// The on-screen keyboard with a heatmap on it: every key with figures gets
// its colour on the key's face, its caption in black or white (whichever
// reads better on that colour) and its figure below it; the other keys stay
// as the keyboard draws them, in one neutral colour.
#include "typing_stats/gui/heatmap_model.h"
#include "typing_data/gui/keyboard.h"

namespace typing_stats::gui {

class HeatKeyboard : public typing_data::gui::TKeyboard {
public:
    // The keyboard never owns its layout; `layout` must outlive it or go
    // the way the keyboard notices.
    HeatKeyboard(typing_data::TKeyDataExt* layout, bool dark, QWidget* parent = nullptr);

    void setHeatmap(const Heatmap& map);

    // The keys keep their proportions at any width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    const Heatmap& heatmap() const { return map_; }

    // The face of a key at the current scale, where its colour goes.
    QRect faceRect(const typing_data::TKeyInfoExt& key) const;
    // What a coloured key shows: its caption and its figure ("12%", "240").
    static QString captionOf(const typing_data::TKeyInfoExt& key);
    static QString figureOf(const HeatCell& cell, HeatMeasure measure);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Heatmap map_;
};

} // namespace typing_stats::gui
