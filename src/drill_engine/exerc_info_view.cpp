/*
 * Shows one drill result on the exercise result page. Load builds a fresh TTextResultViewStg,
 * resets its figures and buttons, and routes clicks. It chooses exam or exercise mode from
 * ResultItem's DataFormat, fills the figures if the drill was started, and moves the form's panel
 * into the book. fillFigures sets the V* figures, then takes one of three status paths: test,
 * plain or goal feedback; goal feedback also lays out the tip rows. ButtonClick dispatches on the
 * sender's object name. Unload deletes the graph and the form, in that order.
 */
#include "drill_engine/exerc_info_view.h"

#include "drill_engine/course_graphs.h"
#include "drill_engine/exerc_info_form.h"
#include "drill_engine/graph.h"
#include "drill_engine/look.h"
#include "drill_engine/reports_hook.h"
#include "drill_engine/win_color.h"
#include "drill_run/result_texts.h"
#include "drill_run/typing_time_calc.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "toolbox/format.h"
#include "toolbox/gui/picture_effects.h"
#include "toolbox/gui/shell_open.h"
#include "toolbox/language.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QDir>
#include <cmath>

namespace drill_engine {

namespace {

using namespace drill_run;

// Uses the current rounding mode, by default to nearest with halves to even, e.g. 2.5 gives 2 and
// 3.5 gives 4.
int roundEven(double value) { return int(std::nearbyint(value)); }

// Error code passed to the log when the manual cannot be opened.
constexpr int kErrorManual = -8001;

} // namespace

TExercInfoView::TExercInfoView(TBookFormEx& book, workspace::Workspace& workspace) : TCustomResultView(book, workspace)
{
    MenuVisible = false;
    LoadDefaultComponents = false;
}

typing_data::TUser* TExercInfoView::learner() const { return workspace().learner.user.get(); }

bool TExercInfoView::policyOn(const char* key) const
{
    settings::TDynamicSettings* policy = workspace().settings.PolicySettings.get();
    // A missing policy counts as every switch off.
    return policy && policy->GetSettingBo(QLatin1String(key));
}

QString TExercInfoView::speedText(int cpm) const
{
    typing_data::TUser* u = learner();
    // Without a user the raw number is shown with no conversion and no unit.
    if (!u)
        return QString::number(cpm);
    return QString::number(u->ConvertSpeedValue(cpm)) + QLatin1Char(' ') + u->GetSpeedUnit();
}

TExercInfoView::~TExercInfoView() = default;

void TExercInfoView::setGoals(const ResultPageGoals& given)
{
    goals = given;
    // Goals count only when the caller asked to show them and the goal system is on; otherwise
    // fillFigures takes the plain path.
    goals.GoalSystem = given.show && given.GoalSystem;
}

QPixmap TExercInfoView::markPicture(int mark) const
{
    // Any mark other than reached or failed falls back to the empty no-mark picture.
    if (mark == kMarkReached)
        return form_->GoalReachedPic->picture();
    if (mark == kMarkFailed)
        return form_->GoalFailedPic->picture();
    return form_->GoalNonePic->picture();
}

void TExercInfoView::setStatus(const QString& title, const QString& text, int mark)
{
    form_->StatusTitle->setText(title);
    form_->StatusLbl->setText(text);
    form_->CommentPic->setPicture(markPicture(mark));
}

void TExercInfoView::setComment(int row, const MarkedText& comment)
{
    // Row 0 is duration, 1 speed, 2 accuracy and 3 net speed; callers pass only 0 to 3.
    QLabel* labels[] = {form_->DurationCommentLbl, form_->SpeedCommentLbl, form_->AccuracyCommentLbl,
                        form_->NetSpeedCommentLbl};
    TImageBox* pictures[] = {form_->DurationPic, form_->SpeedPic, form_->AccuracyPic, form_->NetSpeedPic};
    labels[row]->setText(comment.text);
    pictures[row]->setPicture(markPicture(comment.mark));
}

void TExercInfoView::Load()
{
    TCustomResultView::Load();
    if (TBookFormEx* b = book())
        b->SetBackColor(look::drillBackColor());
    // Reset before anything can build a new graph; Unload deletes whatever is left here.
    DiffKeysGraph = nullptr;
    // A new form on each load, so nothing from a previous result carries over.
    form_ = std::make_unique<TTextResultViewStg>(workspace().texts);
    SetTitle(QString());
    Enabled = showDiffKeys = GoalReached = TypingTest = false;
    const bool dark = book() && book()->DarkMode();
    // In dark mode the three coloured mark sources are dimmed once, so every copy taken from them
    // later is dimmed too.
    if (dark) {
        for (TImageBox* box : {form_->TipEnabled, form_->GoalFailedPic, form_->GoalReachedPic}) {
            QPixmap picture = box->picture();
            toolbox::DimPicture(picture, 1.2);
            box->setPicture(picture);
        }
    }

    // Figures start as dashes and optional buttons start hidden, so a drill that was never started
    // shows no values.
    NoButtons();
    TTextResultViewStg& f = *form_;
    for (QLabel* l : {f.DurationLbl, f.SpeedLbl, f.NetSpeedLbl, f.ErrorsLbl})
        l->setText(QStringLiteral("-"));
    for (QLabel* l : {f.DurationCommentLbl, f.SpeedCommentLbl, f.AccuracyCommentLbl, f.NetSpeedCommentLbl, f.CommentLbl})
        l->clear();
    for (TSpeedButton2* b : {f.PrintResultsBtn, f.PrintDiplomaBtn, f.ReviewBtn})
        b->hide();
    for (int j = 0; j < 3; ++j) {
        f.TipBtns[j]->hide();
        f.TipLabels[j]->clear();
    }
    // These clicks go through the base to ButtonClick. LearnMoreBtn gets its own connection, kept
    // with the routing, because it only opens the manual.
    for (TSpeedButton2* b : {f.NextEventBtn, f.CancelEventBtn, f.ReviewBtn, f.PrintResultsBtn, f.PrintDiplomaBtn,
                             f.TipBtns[0], f.TipBtns[1], f.TipBtns[2]})
        routeClick(b);
    keepRouting(QObject::connect(f.LearnMoreBtn, &QAbstractButton::clicked, f.LearnMoreBtn, [this] { openManual(); }));
    f.CommentPages->setCurrentIndex(0);
    f.CommentArea->setCurrentIndex(0);

    if (ResultItem) {
        showDiffKeys = true;
        const QString format = ResultItem->DataFormat;
        // Anything other than TEST or EXAM is an ordinary exercise. Both test formats get the
        // print buttons, the diploma only when passed. Only TEST raises keylevel to 99 for the
        // graph's key sets.
        if (format != QLatin1String("TEST") && format != QLatin1String("EXAM")) {
            SetTitle(shownTexts().T(kTextExerciseResultsTitle));
        } else {
            f.DiffKeysLbl->setText(shownTexts().T(kTextDiffKeysInTest));
            TypingTest = true;
            if (format == QLatin1String("TEST"))
                keylevel = 99;
            f.PrintResultsBtn->show();
            f.PrintDiplomaBtn->setVisible(ResultItem->Passed);
            SetTitle(shownTexts().T(kTextTestResultsTitle));
        }
        // Only a started drill has figures. Without ResultItem, Enabled stays false and the page
        // shows the not-started status.
        Enabled = ResultItem->Started;
    }

    if (Enabled) {
        fillFigures();
    } else {
        const toolbox::DefinedTexts texts = shownTexts();
        setStatus(texts.T(kTextNotStartedTitle), texts.T(kTextNoResultsYet) + texts.T(kTextCompleteToSeeResults),
                  kMarkFailed);
        f.CommentArea->hide();
    }

    // Only the panel moves into the book; the form object stays owned by form_ until Unload.
    if (TBookFormEx* b = book())
        b->MoveContents(f.ResultViewPanel);
}

void TExercInfoView::fillFigures()
{
    TTextResultViewStg& f = *form_;
    // Every grade reads these: left at their defaults, any result would grade as level 1.
    VSpeed = ResultItem->GrossSpeed;
    VNetSpeed = ResultItem->NetSpeed;
    VAccuracy = ResultItem->Accuracy;
    VDuration = ResultItem->TypingTime;
    f.SpeedLbl->setText(speedText(VSpeed));
    f.NetSpeedLbl->setText(speedText(VNetSpeed));
    // Accuracy is shown as a whole percentage, e.g. 96.5 becomes 96.
    f.ErrorsLbl->setText(QString::number(roundEven(VAccuracy)) + QLatin1Char('%'));
    f.DurationLbl->setText(toolbox::FormatMinSecText(roundEven(VDuration), workspace().texts));

    // showDiffKeys is set whenever ResultItem exists, and fillFigures runs only with one.
    if (showDiffKeys)
        buildGraph();
    // Tests take precedence, then the plain status when goals are off, else goal feedback.
    if (TypingTest)
        testStatus();
    else if (!goals.GoalSystem)
        plainStatus();
    else
        goalFeedback();
    // The calculator is offered only for TEST results with the policy switch on. The connection
    // recalculates when another time is picked.
    if (ResultItem->DataFormat == QLatin1String("TEST") && policyOn("ShowTouchTypingCalc")) {
        f.TypingTimeList->setCurrentIndex(kDefaultTypingTimeItem);
        calculateTypingTime();
        QObject::connect(f.TypingTimeList, &QComboBox::currentIndexChanged, f.TypingTimeList,
                         [this] { calculateTypingTime(); });
    }
}

void TExercInfoView::buildGraph()
{
    typing_data::TUser* u = learner();
    const int level = int(keylevel);
    // The graph uses the active difficult-key set and the learner's new and studied keys of
    // keylevel. DiffKeysList goes with it and is read right after for the review button.
    DiffKeysGraph = drill_engine::DiffKeysGraph(workspace().difficultKeys.active(), 11, 1,
                                                u ? u->NewKeys(level) : QString(), u ? u->StudiedKeys(level) : QString(),
                                                DiffKeysList, workspace().texts);
    TTextResultViewStg& f = *form_;
    // Review is offered only for exercises with difficult keys; tests never show it.
    f.ReviewBtn->setVisible(!DiffKeysList.isEmpty() && !TypingTest);
    f.CommentPages->setCurrentIndex(2);
    // Reparenting puts the graph on page 2; it keeps its own width and takes the panel's height.
    DiffKeysGraph->setParent(f.GraphPanel);
    DiffKeysGraph->setGeometry(0, 0, DiffKeysGraph->width(), f.GraphPanel->height());
    DiffKeysGraph->setGroundBrush(Qt::white);
    DiffKeysGraph->show();
    DiffKeysGraph->update();
}

void TExercInfoView::testStatus()
{
    TTextResultViewStg& f = *form_;
    const toolbox::DefinedTexts texts = shownTexts();
    f.CommentArea->setCurrentIndex(0);
    // A failed test shows its tip. A pass that neither completed the text nor ran untimed is only
    // "requirements met" and still gets the failed mark.
    if (!ResultItem->Passed) {
        setStatus(texts.T(kTextTestFailedTitle), texts.T(kTextTestFailed), kMarkFailed);
        f.CommentLbl->setText(ResultItem->Tip);
    } else if (ResultItem->Completed || ResultItem->FullTime == 0) {
        setStatus(texts.T(kTextTestPassedTitle), texts.T(kTextTestPassed), kMarkReached);
    } else {
        setStatus(texts.T(kTextRequirementsMetTitle), texts.T(kTextRequirementsMet), kMarkFailed);
    }
    // CommentLbl was cleared in Load, so the area appears only when a failed test's tip filled it.
    f.CommentArea->setVisible(!f.CommentLbl->text().isEmpty());
}

void TExercInfoView::plainStatus()
{
    TTextResultViewStg& f = *form_;
    const toolbox::DefinedTexts texts = shownTexts();
    // An incomplete drill also gets a comment on the duration row.
    if (ResultItem->Completed) {
        setStatus(texts.T(kTextCompletedTitle), texts.T(kTextResultsBelow), kMarkReached);
    } else {
        setStatus(texts.T(kTextNotCompletedTitle), texts.T(kTextResultsBelow), kMarkFailed);
        setComment(0, {texts.T(kTextShorterThanPlanned), kMarkFailed});
    }
    f.CommentArea->setCurrentIndex(0);
    f.CommentLbl->setText(ResultItem->Tip);
    f.CommentArea->setVisible(!ResultItem->Tip.isEmpty());
}

void TExercInfoView::goalFeedback()
{
    typing_data::TUser* u = learner();
    FeedbackFacts facts;
    facts.courseId = ResultItem->Course;
    facts.accuracy = VAccuracy;
    facts.grossSpeed = VSpeed;
    facts.completed = ResultItem->Completed;
    facts.typingTime = ResultItem->TypingTime;
    facts.fullTime = ResultItem->FullTime;
    facts.diffKeysList = DiffKeysList;
    facts.newKeys = u ? u->NewKeys(int(keylevel)) : QString();
    typing_data::DifficultKeySets& keys = workspace().difficultKeys;
    // The lookup captures the key sets by reference and asks for the active set on each call.
    facts.keyIndex = [&keys](char32_t c) { return keys.active().GetIndex(c); };
    KeysToReview.clear();
    // Without a user the feedback has no memory: it is worked out on a scratch one.
    settings::TDynamicSettings scratch;
    // Run works out levels, comments and tip rows; the view only copies them onto the page.
    const FeedbackOutcome out = TGoalFeedback(goals, workspace().texts).Run(facts, u ? *u : scratch);

    GoalLevel = out.GoalLevel;
    AccuracyLevel = out.AccuracyLevel;
    SpeedLevel = out.SpeedLevel;
    GoalReached = out.GoalReached;
    KeysToReview = out.KeysToReview;
    setStatus(out.statusTitle, out.status.text, out.status.mark);
    if (out.hasDurationComment)
        setComment(0, out.durationComment);
    setComment(1, out.speedComment);
    setComment(2, out.accuracyComment);
    setComment(3, out.netSpeedComment);
    form_->CommentArea->setCurrentIndex(1);
    // The tip rows are laid out before the area's visibility is set.
    showTipRows(out.rows);
    form_->CommentArea->setVisible(out.commentAreaVisible);
}

void TExercInfoView::showTipRows(const QList<TipRow>& rows)
{
    TTextResultViewStg& f = *form_;
    QList<TipRowGeometry> sizes;
    for (int j = 0; j < 3; ++j) {
        // value() gives a default-constructed TipRow past the list's end, so fewer than three rows
        // still fill all three slots.
        const TipRow& row = rows.value(j);
        QLabel* label = f.TipLabels[j];
        TSpeedButton2* button = f.TipBtns[j];
        label->setText(row.text);
        // Height grows to fit the wrapped text but never drops below one text line.
        label->resize(label->width(), qMax(label->heightForWidth(label->width()), label->fontMetrics().height()));
        // ButtonClick reads this tag: 1 stores KeysToReview, 2 sets skipwelcome.
        button->setProperty("tag", row.buttonTag);
        // A caption id of 0 gives an empty caption.
        button->setText(row.buttonCaption ? shownTexts().T(row.buttonCaption) : QString());
        QPalette pal = label->palette();
        // Hidden rows are greyed and get the small grey bullet as well.
        pal.setColor(QPalette::WindowText, row.shown ? look::textColor() : winColor(0x808080));
        label->setPalette(pal);
        f.TipPics[j]->setPicture(row.shown ? f.TipEnabled->picture() : f.TipDisabled->picture());
        label->setVisible(row.shown);
        f.TipPics[j]->setVisible(row.shown);
        button->setVisible(row.buttonVisible);
        sizes << TipRowGeometry{label->height(), button->height(), row.buttonVisible};
    }
    // placeTipRows works out each row's tops from kFirstTipTop, the measured heights and which
    // buttons show; only the y of each control changes.
    const QList<TipRowPlace> places = placeTipRows(TTextResultViewStg::kFirstTipTop, sizes);
    for (int j = 0; j < 3; ++j) {
        f.TipLabels[j]->move(f.TipLabels[j]->x(), places[j].labelTop);
        f.TipPics[j]->move(f.TipPics[j]->x(), places[j].bulletTop);
        f.TipBtns[j]->move(f.TipBtns[j]->x(), places[j].buttonTop);
    }
}

void TExercInfoView::calculateTypingTime()
{
    TTextResultViewStg& f = *form_;
    const std::optional<TypingTimeFigures> figures = typingTimeFigures(f.TypingTimeList->currentIndex(), VNetSpeed);
    if (!figures)
        return;   // no selection
    // When the figures aren't worth showing, the calculator page gives way to the empty page and
    // the status line carries the message.
    if (!figures->worthShowing) {
        f.CommentPages->setCurrentIndex(0);
        const toolbox::DefinedTexts texts = shownTexts();
        setStatus(texts.T(kTextCommentTitle), texts.T(kTextCalcCloseToTarget) + texts.T(kTextCalcKeepPractising),
                  kMarkNone);
        return;
    }
    f.CommentPages->setCurrentIndex(1);
    typing_data::TUser* u = learner();
    // The target is shown in the learner's unit; without a user it is the raw value with no unit.
    f.TypingCalcLbl->setText(typingCalcText(u ? u->ConvertSpeedValue(figures->target) : figures->target,
                                            u ? u->GetSpeedUnit() : QString(), workspace().texts));
    f.SavedTimesLbl->setText(savedTimesLines(*figures, workspace().texts).join(QLatin1Char('\n')));
}

void TExercInfoView::openManual()
{
    // The policy that removes internet links also blocks the manual.
    if (policyOn("RemoveInternetLinks"))
        return;
    const QString manual = QDir::current().filePath(QStringLiteral("manual/tutor.html"));
    // A ShellOpen result below 32 is treated as failure and logged with the manual's path.
    if (toolbox::ShellOpen(manual) < 32)
        workspace().log.showError(kErrorManual, manual);
}

void TExercInfoView::ButtonClick(QObject* Sender)
{
    // The base handles the click first. A click after Unload finds no form and stops here.
    TCustomResultView::ButtonClick(Sender);
    if (!Sender || !form_)
        return;
    const QString name = Sender->objectName();
    typing_data::TUser* u = learner();
    if (name == QLatin1String("NextEventBtn")) {
        SetCloseResult(1);
    } else if (name == QLatin1String("CancelEventBtn")) {
        SetCloseResult(2);
    } else if (name == QLatin1String("ReviewBtn")) {
        if (u)
            u->SetSetting(QStringLiteral("CustomReviewKeysOnce"), leftWhole(DiffKeysList, 4));
        SetCloseResult(97);
    } else if (name == QLatin1String("PrintDiplomaBtn") || name == QLatin1String("PrintResultsBtn")) {
        const bool diploma = name == QLatin1String("PrintDiplomaBtn");
        TReports* generator = reports;
        // Printing needs a generator and a result, and a policy switch can turn either button off.
        if (!generator || !ResultItem || policyOn(diploma ? "DisableTestDiplomaButton" : "DisableTestDiplomaButton2"))
            return;
        const bool noPrinting = policyOn("DisablePrintReport");
        if (diploma)
            generator->TestDiploma(u, *ResultItem, noPrinting, policyOn("DisablePDF"));
        else
            generator->TestResults(u, *ResultItem, typedText, noPrinting, policyOn("DisablexxxPDF"));
    } else if (name.startsWith(QLatin1String("Tip")) && name.endsWith(QLatin1String("Btn"))) {
        // The tag was set by showTipRows for this row; any value other than 1 or 2 does nothing.
        const int tag = Sender->property("tag").toInt();
        if (tag == 1) {
            if (u)
                u->SetSetting(QStringLiteral("CustomReviewKeysOnce"), KeysToReview);
            SetCloseResult(97);
        } else if (tag == 2) {
            if (u)
                u->skipwelcome = true;
            SetCloseResult(98);
        }
    }
}

void TExercInfoView::Unload()
{
    TCustomResultView::Unload();
    // Deleted before form_.reset(): the graph is a child of GraphPanel, so resetting the form
    // first would destroy it and leave this pointer dangling.
    delete DiffKeysGraph;
    DiffKeysGraph = nullptr;
    form_.reset();
}

} // namespace drill_engine
