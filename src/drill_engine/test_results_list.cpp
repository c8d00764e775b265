/*
 * Formats stored test results as ";"-separated text lines and paints them in a list.
 * testResultLine puts the name, date, duration, gross speed, accuracy and net speed in that order.
 * The delegate splits a line back on ";" and draws only the date and the shortened name, on a
 * white or dark-blue ground that follows the dark mode.
 */
#include "drill_engine/test_results_list.h"

#include "drill_engine/dark_mode.h"
#include "drill_engine/test_texts.h"
#include "drill_engine/win_color.h"
#include "platform/clock.h"
#include "settings/localize.h"
#include "toolbox/language.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace drill_engine {

namespace {

constexpr int kDateX = 3;
constexpr int kNameX = 90;
// A name up to kNameWidest pixels wide is drawn whole. A longer one is cut to at most kNameCut
// pixels and given "..", so the dots fit in the room this frees.
constexpr int kNameCut = 135;
constexpr int kNameWidest = 140;
constexpr quint32 kSelectedGround = 0x840000;   // $BBGGRR: dark blue

QString speedText(int cpm, typing_data::TUser* user)
{
    // With no learner the speed is the stored number, with no conversion and no unit.
    if (!user)
        return QString::number(cpm);
    return QString::number(user->ConvertSpeedValue(cpm)) + QLatin1Char(' ') + user->GetSpeedUnit();
}

QString durationText(int seconds, const toolbox::DefinedTexts& texts)
{
    // The minutes' text starts with its own space to follow a number directly.
    if (seconds >= 60)
        return QString::number(int(std::lround(seconds / 60.0))) + QLatin1Char(' ') + texts.T(kTextMinutes).trimmed();
    return QString::number(seconds) + QLatin1Char(' ') + texts.T(kTextSeconds).trimmed();
}

QString dateText(double dayNumber)
{
    // A zero day number means no date and shows as "-"; any other uses the system locale's short
    // date format.
    if (dayNumber == 0)
        return QStringLiteral("-");
    return QLocale::system().toString(platform::fromDayNumber(dayNumber).date(), QLocale::ShortFormat);
}

} // namespace

QString testResultLine(const typing_data::TResultItem& result, typing_data::TUser* user,
                       const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    // The fields are ";"-separated: a ";" in a test name would shift them.
    QString name = result.TestName;
    name.replace(u';', u',');
    // The delegate reads field 0 as the name and field 1 as the date; the later fields are carried
    // in the line but not drawn by it.
    return QStringList{name,
                       dateText(result.DateTime),
                       durationText(result.Duration, shown),
                       speedText(result.GrossSpeed, user),
                       QString::number(result.Accuracy) + QStringLiteral("% "),
                       speedText(result.NetSpeed, user)}
        .join(u';');
}

QStringList testResultLines(const QList<typing_data::TResultItem*>& results, typing_data::TUser* user,
                            const settings::TLocalize& texts)
{
    QStringList lines;
    for (const typing_data::TResultItem* result : results)
        if (result)
            lines << testResultLine(*result, user, texts);
    return lines;
}

QString shortenedTestName(const QString& name, const QFontMetrics& metrics)
{
    if (metrics.horizontalAdvance(name) <= kNameWidest)
        return name;
    QString cut = name;
    // One character is dropped from the end at a time until the rest fits within kNameCut. If even
    // one character is too wide, only ".." is left.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > kNameCut)
        cut.chop(1);
    return cut + QStringLiteral("..");
}

TestResultsDelegate::TestResultsDelegate(bool dark, QObject* parent) : QStyledItemDelegate(parent), dark_(dark) {}

QColor TestResultsDelegate::textColor(bool selected, bool dark)
{
    if (selected)
        return Qt::white;
    return dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::black);
}

QColor TestResultsDelegate::groundColor(bool selected, bool dark)
{
    if (selected)
        // The dark blue is kept in the dark mode, lifted a little so that it
        // stands out from the dark ground.
        return dark ? QColor(0x1F, 0x3F, 0x9F) : winColor(kSelectedGround);
    // The unselected ground is plain white, or in dark mode the dark-mode colour mapped from
    // white.
    return dark ? GetDarkModeColor(QColor(Qt::white)) : QColor(Qt::white);
}

void TestResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // value() gives an empty string for a missing field, so a line with no ";" draws as a name
    // with an empty date.
    const QStringList fields = index.data().toString().split(u';');
    // Saved and restored so that the fill, pen and font set here do not carry over to the next
    // item's painting.
    painter->save();
    painter->fillRect(option.rect, groundColor(selected, dark_));
    painter->setPen(textColor(selected, dark_));
    painter->setFont(option.font);
    const QRect r = option.rect;
    const QFontMetrics metrics(option.font);
    // The date box starts 3 pixels in and is 85 pixels wide (90 − 3 − 2), ending 2 pixels before
    // the name column at 90.
    painter->drawText(QRect(r.left() + kDateX, r.top(), kNameX - kDateX - 2, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, fields.value(1));
    painter->drawText(QRect(r.left() + kNameX, r.top(), r.width() - kNameX, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, shortenedTestName(fields.value(0), metrics));
    painter->restore();
}

QSize TestResultsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are never lower than the font height plus 4 pixels, even when the base hint is smaller.
    size.setHeight(qMax(size.height(), QFontMetrics(option.font).height() + 4));
    return size;
}

} // namespace drill_engine
