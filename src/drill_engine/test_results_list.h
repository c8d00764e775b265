#pragma once
// The chooser page's list of the learner's earlier typing tests: one line
// of ";"-separated fields per result (test name, date, duration, gross
// speed, accuracy, net speed), drawn by TestResultsDelegate as the date and
// the test name on white, or white on dark blue when selected.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TResultItem;
class TUser;
}

namespace drill_engine {

// The line of one result; speeds in the learner's unit (characters per
// minute without a learner).
QString testResultLine(const typing_data::TResultItem& result, typing_data::TUser* user,
                       const settings::TLocalize& texts);
QStringList testResultLines(const QList<typing_data::TResultItem*>& results, typing_data::TUser* user,
                            const settings::TLocalize& texts);

// The test name as the list draws it: when wider than 140 pixels, cut to
// at most 135 and ended with "..".
QString shortenedTestName(const QString& name, const QFontMetrics& metrics);

class TestResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TestResultsDelegate(bool dark, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colours of a line: text and ground.
    static QColor textColor(bool selected, bool dark);
    static QColor groundColor(bool selected, bool dark);

private:
    bool dark_;
};

} // namespace drill_engine
