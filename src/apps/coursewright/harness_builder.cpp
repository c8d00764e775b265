/*
 * Drives the review wizard's choice page from the --builder options and prints the wizard's result
 * page. answerBuilderPage prints the page's offer and clicks the radio buttons for the requested
 * keys and method. It then prints what ended up checked, optionally grabs the page and presses OK.
 * If the page's close result stays 0 after OK, the function prints the page's message, grabs again
 * and sets close result 2. printReviewResultPage prints the listed keys with their values before
 * and after.
 */
#include "harness_builder.h"

#include "drill_harness_options.h"
#include "harness_grab.h"
#include "harness_output.h"

#include "drill_engine/builder_view.h"
#include "drill_engine/wiz_result_view.h"
#include "typing_data/gui/keyboard.h"

#include <QApplication>

namespace coursewright {

namespace {

QString onOff(const QWidget* w)
{
    return w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
}

// Reads back the checked key option in the order chosen, studied, otherwise difficult, so any
// state with neither of the first two checked is reported as difficult.
QString checkedKeys(const drill_engine::TBuilderStg& f)
{
    return f.ChooseKeys->isChecked()    ? QStringLiteral("chosen")
           : f.CurrentKeys->isChecked() ? QStringLiteral("studied")
                                        : QStringLiteral("difficult");
}

QString checkedMethod(const drill_engine::TBuilderStg& f)
{
    if (f.TextRev->isChecked())
        return QStringLiteral("text");
    if (f.GameMethod->isChecked())
        return QStringLiteral("game:") + f.GameCombo->currentText();
    return QStringLiteral("keyboard");
}

void printPage(const drill_engine::TBuilderStg& f)
{
    printLine(QStringLiteral("review page: difficult=\"%1\" %2 studied=\"%3\" %4 chosen=%5 | keyboard=%6 text=%7 "
                             "game=%8 games=%9")
                  .arg(f.DifKeys->text(), onOff(f.DifficultKeyOpt), f.StudiedKeys->text(), onOff(f.CurrentKeys),
                       onOff(f.ChooseKeys), onOff(f.KeyboardRev), onOff(f.TextRev), onOff(f.GameMethod))
                  .arg(f.GameCombo->count()));
}

} // namespace

void answerBuilderPage(drill_engine::TBuilderView& page, const HarnessOptions& options, drill_engine::TBookFormEx& book,
                       const PageGrabber& grabber, const QString& shotPath)
{
    drill_engine::TBuilderStg* form = page.form();
    if (!form)
        return;
    drill_engine::TBuilderStg& f = *form;
    printPage(f);
    const QString& keys = options.builderKeys;
    if (keys == QLatin1String("difficult"))
        f.DifficultKeyOpt->click();
    else if (keys == QLatin1String("studied"))
        f.CurrentKeys->click();
    else if (keys.startsWith(QLatin1String("chosen:"))) {
        // As if typed: the edit's own rules apply.
        f.ChooseKeys->click();
        // Cleared first so the emitted edit starts from an empty field; if the handler leaves the
        // field empty, the keys are written directly so the field still holds them.
        f.YourKeys->clear();
        Q_EMIT f.YourKeys->textEdited(keys.mid(7));
        if (f.YourKeys->text().isEmpty())
            f.YourKeys->setText(keys.mid(7));
    }
    const QString& method = options.builderMethod;
    if (method == QLatin1String("keyboard"))
        f.KeyboardRev->click();
    else if (method == QLatin1String("text"))
        f.TextRev->click();
    else if (!method.isEmpty()) {
        f.GameMethod->click();
        // Index 0 is clouds and 1 is wordtris; anything else, which the parser limits to race,
        // picks 2. activated is emitted by hand because setCurrentIndex alone does not send it.
        f.GameCombo->setCurrentIndex(method == QLatin1String("clouds") ? 0 : method == QLatin1String("wordtris") ? 1 : 2);
        Q_EMIT f.GameCombo->activated(f.GameCombo->currentIndex());
    }
    printLine(QStringLiteral("review choice: keys=%1 \"%2\" method=%3")
                  .arg(checkedKeys(f), f.YourKeys->text(), checkedMethod(f)));
    // Lets the effects of the clicks reach the page before the printout's picture is taken.
    QApplication::processEvents();
    if (!shotPath.isEmpty())
        if (const std::optional<QSize> size = grabber.save(book, shotPath))
            printLine(QStringLiteral("review page shot=%1 %2x%3").arg(shotPath).arg(size->width()).arg(size->height()));
    f.OKBtn->click();
    // A nonzero close result means OK was taken and the review goes ahead; 0 means the page
    // refused the choices.
    if (page.CloseResult() != 0)
        return;
    printLine(QStringLiteral("review page refused: ") + f.MessageLbl->text().replace(u'\n', u' '));
    QApplication::processEvents();
    if (!shotPath.isEmpty())
        grabber.save(book, shotPath);
    page.SetCloseResult(2);
}

void printReviewResultPage(const drill_engine::TWizResultView& page)
{
    QString keys, before, after;
    // Keys are joined with no separator, while each value is printed with one decimal and a
    // trailing space that the final trim removes.
    for (int i = 0; i < drill_engine::TWizResultView::kKeys; ++i) {
        keys += page.DiffChars[size_t(i)];
        before += QString::number(page.BeforeValues[size_t(i)], 'f', 1) + u' ';
        after += QString::number(page.AfterValues[size_t(i)], 'f', 1) + u' ';
    }
    printLine(QStringLiteral("review result: keys=\"%1\" before=%2 after=%3")
                  .arg(keys.trimmed(), before.trimmed(), after.trimmed()));
}

} // namespace coursewright
