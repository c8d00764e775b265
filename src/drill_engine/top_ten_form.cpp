/*
 * Builds the top-ten form's widgets in code: a white panel 384 by 338 pixels holding ten rows of
 * four plain-text labels, and a name line edit that starts hidden. The cell helper gives every
 * label the interface font and a fixed height of 21, and the constructor fills the rows from top
 * to bottom.
 */
#include "drill_engine/top_ten_form.h"

#include "drill_engine/look.h"

namespace drill_engine {

namespace {

QLabel* cell(QWidget* parent, const QString& name, int x, int y, int width, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Names come from a file every user of the installation writes: never markup.
    l->setTextFormat(Qt::PlainText);
    QFont font = look::interfaceFont();
    font.setBold(bold);
    l->setFont(font);
    l->setGeometry(x, y, width, 21);
    return l;
}

} // namespace

TTopTenViewStg::TTopTenViewStg()
{
    setObjectName(QStringLiteral("TopTenViewStg"));
    TopTenPanel = new QWidget(this);
    TopTenPanel->setObjectName(QStringLiteral("TopTenPanel"));
    TopTenPanel->setGeometry(0, 0, 384, 338);
    QPalette white = TopTenPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    TopTenPanel->setPalette(white);
    TopTenPanel->setAutoFillBackground(true);
    for (int i = 0; i < kRows; ++i) {
        // Row i's top edge: i = 0 gives 25 and i = 9 gives 304, with each row 31 pixels below the
        // last.
        const int y = 25 + i * 31;
        const QString n = QString::number(i + 1);
        Ranks[i] = cell(TopTenPanel, QStringLiteral("Rank") + n, 21, y, 40, true);
        // Only the rank text is set here, "1." to "10."; the name, points and date cells start
        // empty.
        Ranks[i]->setText(n + QLatin1Char('.'));
        Names[i] = cell(TopTenPanel, QStringLiteral("Name") + n, 69, y, 150, false);
        Points[i] = cell(TopTenPanel, QStringLiteral("Points") + n, 227, y, 60, false);
        Dates[i] = cell(TopTenPanel, QStringLiteral("Date") + n, 291, y, 90, false);
    }
    NameBox = new QLineEdit(TopTenPanel);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setFont(look::interfaceFont());
    NameBox->resize(117, 25);
    // Only sized here; the top-ten page moves it over the row the new score took and shows it
    // there.
    NameBox->hide();
}

} // namespace drill_engine
