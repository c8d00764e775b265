#pragma once
// TTopTenViewStg: the holder form of the top-ten page. Ten rows of rank,
// name, points and date, and the name box that the page lays over the row
// the new score took.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

namespace drill_engine {

class TTopTenViewStg : public QWidget {
    Q_OBJECT
public:
    TTopTenViewStg();

    static constexpr int kRows = 10;
    QWidget* TopTenPanel;
    std::array<QLabel*, kRows> Ranks{};
    std::array<QLabel*, kRows> Names{};
    std::array<QLabel*, kRows> Points{};
    std::array<QLabel*, kRows> Dates{};
    QLineEdit* NameBox;
};

} // namespace drill_engine
