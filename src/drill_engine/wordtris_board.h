#pragma once
// The column of WordTris: ten rows of 221 x 30 pixels between two side
// walls and a floor, drawn in code. The falling word's row shows the typed
// part in green and the rest in white on the active block; the pile shows
// grey text on the inactive blocks; empty rows show the page's background.
// Every text is drawn on one line and clipped to its row.
#include "drill_run/wordtris_rules.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <array>

namespace drill_engine {

class WordTrisBoard : public QWidget {
public:
    static constexpr int kRowWidth = 221, kRowHeight = 30;
    static constexpr int kWall = 30, kWallTop = 127;   // the walls cover the lower rows
    static constexpr int kWidth = kWall + kRowWidth + kWall;
    static constexpr int kHeight = drill_run::wordtris::kRows * kRowHeight + kRowHeight;

    explicit WordTrisBoard(QWidget* parent = nullptr);

    // What to draw: the row texts (top first), the active row (1..10, 0 =
    // none) and where its typed part ends (1-based split point).
    void setRows(const std::array<QString, drill_run::wordtris::kRows>& rows, int activeRow, int split, bool confirming);
    void setDark(bool dark);
    void setBackground(const QColor& color);
    // Draws the whole column into `painter` at 0,0.
    void paintBoard(QPainter& painter) const;
    QFont rowFont(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintRow(QPainter& painter, int index) const;

    std::array<QString, drill_run::wordtris::kRows> rows_;
    int activeRow_ = 0;
    int split_ = 1;
    bool confirming_ = false;
    bool dark_ = false;
    QColor background_ = Qt::white;
};

} // namespace drill_engine
