/*
 * A modal settings dialog with Personal, Common, Applications and About tabs. prepare fills every
 * control from a SettingsWindowContent and keeps that content, and values() reads the controls
 * back. The buttons, Escape and closeAsCancel all end the dialog through finish, which records the
 * result and whether values are to be stored. ChooseApplicationsView creates the dialog on first
 * use and runs it. It returns the values only when storing was asked for.
 */
#include "monitor/gui/choose_applications.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace monitor::gui {

namespace {

QSlider* slider(int minimum, int maximum, QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(minimum, maximum);
    // A page step of 1 makes a click on the groove move the slider by one position.
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

} // namespace

TChooseApplications::TChooseApplications(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);

    // Personal.
    auto* personal = new QWidget(tabs_);
    auto* p = new QVBoxLayout(personal);
    doNotScroll_ = new QCheckBox(QStringLiteral("Do not display the text being typed on status window"), personal);
    p->addWidget(doNotScroll_);
    doNotCollect_ = new QCheckBox(QStringLiteral("Do &not analyze or collect the difficult words"), personal);
    p->addWidget(doNotCollect_);
    wordSlider_ = slider(SettingsWindowValues::kMinWordPosition, SettingsWindowValues::kMaxWordPosition, personal);
    p->addWidget(wordSlider_);
    wordLine_ = new QLabel(personal);
    p->addWidget(wordLine_);
    // The recommendation and break boxes get their texts from updateLabels, which joins the
    // content's texts with the current slider values.
    recommend_ = new QCheckBox(personal);
    p->addWidget(recommend_);
    pagesSlider_ = slider(SettingsWindowValues::kMinPages, SettingsWindowValues::kMaxPages, personal);
    p->addWidget(pagesSlider_);
    break_ = new QCheckBox(personal);
    p->addWidget(break_);
    breakSlider_ = slider(SettingsWindowValues::kMinBreak, SettingsWindowValues::kMaxBreak, personal);
    p->addWidget(breakSlider_);
    p->addStretch();
    tabs_->addTab(personal, QStringLiteral("Personal"));

    // Common.
    auto* common = new QWidget(tabs_);
    auto* c = new QVBoxLayout(common);
    applies_ = new QLabel(common);
    applies_->setWordWrap(true);
    c->addWidget(applies_);
    showUserList_ = new QRadioButton(QStringLiteral("&Show user list at startup"), common);
    useSelected_ = new QRadioButton(QStringLiteral("&Use selected user:"), common);
    loggedOff_ = new QRadioButton(QStringLiteral("Start in  &logged off mode"), common);
    loggedOff_->hide();   // offered by no version of the window, yet kept with its key
    // The group makes the three start choices exclusive, the hidden logged-off button included. A
    // stored logged-off choice is therefore shown as checked and read back by values() unchanged.
    auto* group = new QButtonGroup(common);
    for (QRadioButton* b : {showUserList_, useSelected_, loggedOff_})
        group->addButton(b);
    c->addWidget(showUserList_);
    auto* selectedRow = new QHBoxLayout;
    selectedRow->addWidget(useSelected_);
    userBox_ = new QComboBox(common);
    userBox_->setEditable(true);
    // A typed name is not added to the list; values() takes the edit text, trimmed.
    userBox_->setInsertPolicy(QComboBox::NoInsert);
    selectedRow->addWidget(userBox_, 1);
    c->addLayout(selectedRow);
    c->addWidget(loggedOff_);
    launch_ = new QCheckBox(QStringLiteral("Launch Strikewise &automatically when you log in"), common);
    c->addWidget(launch_);
    c->addStretch();
    tabs_->addTab(common, QStringLiteral("Common"));

    // Applications.
    auto* apps = new QWidget(tabs_);
    auto* l = new QVBoxLayout(apps);
    honour_ = new QCheckBox(apps);
    l->addWidget(honour_);
    applicationsLine_ = new QLabel(apps);
    applicationsLine_->setWordWrap(true);
    l->addWidget(applicationsLine_);
    applications_ = new QListWidget(apps);
    l->addWidget(applications_, 1);
    addFront_ = new QPushButton(apps);
    addFront_->setAutoDefault(false);
    l->addWidget(addFront_, 0, Qt::AlignLeft);
    // The tab title comes from the content in prepare.
    tabs_->addTab(apps, QString());
    connect(addFront_, &QPushButton::clicked, this, &TChooseApplications::addFrontApplication);

    // About.
    auto* about = new QWidget(tabs_);
    auto* a = new QVBoxLayout(about);
    // The references let the loop create each About label in place; prepare fills six of them.
    for (QLabel*& label : about_) {
        label = new QLabel(about);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        a->addWidget(label);
    }
    a->addStretch();
    tabs_->addTab(about, QStringLiteral("About"));

    auto* buttons = new QHBoxLayout;
    return_ = new QPushButton(QStringLiteral("Return To Screen"), this);
    return_->setToolTip(QStringLiteral("Move Widget to Screen Default Position"));
    // Buttons other than OK are kept from becoming the default, so Enter presses OK.
    return_->setAutoDefault(false);
    changeUser_ = new QPushButton(QStringLiteral("&Change User.."), this);
    changeUser_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setDefault(true);
    buttons->addWidget(return_);
    buttons->addStretch();
    buttons->addWidget(changeUser_);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);

    // OK and Change User both ask for the values to be stored; only the result differs.
    connect(ok_, &QPushButton::clicked, this, [this] { finish(SettingsResult::Ok, true); });
    connect(changeUser_, &QPushButton::clicked, this, [this] { finish(SettingsResult::ChangeUser, true); });
    // Return To Screen runs the content's callback, when one is set, and leaves the dialog open.
    connect(return_, &QPushButton::clicked, this, [this] {
        if (content_.returnToScreen)
            content_.returnToScreen();
    });
    for (QSlider* s : {wordSlider_, pagesSlider_, breakSlider_})
        connect(s, &QSlider::valueChanged, this, &TChooseApplications::updateLabels);
    connect(doNotCollect_, &QCheckBox::toggled, this, &TChooseApplications::updateLabels);
}

void TChooseApplications::prepare(const SettingsWindowContent& content)
{
    // content_ must be set before the controls, since updateLabels and fillApplications read it
    // and setting a slider can emit valueChanged.
    content_ = content;
    // Each run starts from result Ok with nothing to store; finish overwrites both.
    result_ = SettingsResult::Ok;
    store_ = false;
    const SettingsWindowValues& v = content.values;
    setWindowTitle(content.caption);
    tabs_->setCurrentIndex(0);
    doNotScroll_->setChecked(v.doNotScroll);
    wordSlider_->setValue(v.wordPosition);
    // A policy that forces the choice checks the box and disables it, so the user cannot uncheck
    // it.
    doNotCollect_->setChecked(v.doNotCollectWords || v.wordsForcedByPolicy);
    doNotCollect_->setEnabled(!v.wordsForcedByPolicy);
    recommend_->setChecked(v.notifyWhenDifficulties);
    pagesSlider_->setValue(v.pagesPosition);
    break_->setChecked(v.notifyWhenBreak);
    breakSlider_->setValue(v.breakPosition);
    switch (v.startChoice) {
    case StartChoice::UseSelectedUser: useSelected_->setChecked(true); break;
    case StartChoice::LoggedOffMode: loggedOff_->setChecked(true); break;
    case StartChoice::ShowUserList: showUserList_->setChecked(true); break;
    }
    userBox_->clear();
    userBox_->addItems(content.users);
    // The selected user is set as edit text, so it shows even when it is not among the listed
    // users.
    userBox_->setEditText(v.selectedUser);
    launch_->setChecked(v.launchAtStartup);
    applies_->setText(content.appliesLine);
    // Finds the Applications tab through the list's parent page, the widget that was added as that
    // tab.
    tabs_->setTabText(tabs_->indexOf(applications_->parentWidget()), content.applicationsTab);
    honour_->setText(content.honourText);
    honour_->setChecked(v.honourApplicationList);
    applicationsLine_->setText(content.observedText);
    fillApplications(v.applications);
    const SettingsAbout& ab = content.about;
    about_[0]->setText(ab.versionLine);
    about_[1]->setText(ab.usageLine);
    about_[2]->setText(QStringLiteral("Total Key Hits: %1\nAnalyzed Hits: %2").arg(ab.totalHits).arg(ab.analysedHits));
    about_[2]->setToolTip(QStringLiteral("Mouse Clicks: ") + QString::number(ab.mouseClicks));
    about_[3]->setText(QStringLiteral("Analyzed bigrams: ") + QString::number(ab.pairs));
    about_[4]->setText(ab.user);
    about_[5]->setText(ab.launchStatus);
    // Called again here because setValue emits nothing when a slider already holds the value, and
    // the texts may have changed.
    updateLabels();
}

void TChooseApplications::updateLabels()
{
    recommend_->setText(recommendationLabel(content_.recommendationText, pagesSlider_->value()));
    break_->setText(breakLabel(content_.breakText, breakSlider_->value()));
    wordLine_->setText(wordCountLine(wordSlider_->value()));
    const bool words = !doNotCollect_->isChecked();
    wordSlider_->setVisible(words);
    wordLine_->setVisible(words);
}

SettingsWindowValues TChooseApplications::values() const
{
    SettingsWindowValues v;
    v.doNotScroll = doNotScroll_->isChecked();
    v.wordPosition = wordSlider_->value();
    // The policy flag is passed through from the content; the disabled box cannot change it.
    v.wordsForcedByPolicy = content_.values.wordsForcedByPolicy;
    v.doNotCollectWords = doNotCollect_->isChecked();
    v.notifyWhenDifficulties = recommend_->isChecked();
    v.pagesPosition = pagesSlider_->value();
    v.notifyWhenBreak = break_->isChecked();
    v.breakPosition = breakSlider_->value();
    // With no button checked, the choice falls back to showing the user list.
    v.startChoice = useSelected_->isChecked() ? StartChoice::UseSelectedUser
        : loggedOff_->isChecked()             ? StartChoice::LoggedOffMode
                                              : StartChoice::ShowUserList;
    v.selectedUser = userBox_->currentText().trimmed();
    v.launchAtStartup = launch_->isChecked();
    v.honourApplicationList = honour_->isChecked();
    // Starts from the listed entries and takes each observed flag from the check box at the same
    // index. This holds because fillApplications adds one item per entry, in order. The bound on
    // both sizes keeps the indices in range.
    v.applications = listed_;
    for (int i = 0; i < applications_->count() && i < listed_.size(); ++i)
        v.applications[i].observed = applications_->item(i)->checkState() == Qt::Checked;
    return v;
}

void TChooseApplications::fillApplications(const QList<MonitoredApplication>& applications)
{
    listed_ = applications;
    applications_->clear();
    for (const MonitoredApplication& application : applications) {
        // The names come from the user's file and from running programs:
        // plain text, never markup.
        QString text = application.longName;
        // The module is added in parentheses only when it differs from the long name ignoring
        // case. "Editor" with "editor.exe" shows "Editor (editor.exe)"; with "EDITOR" it shows
        // just "Editor".
        if (application.module.compare(application.longName, Qt::CaseInsensitive) != 0)
            text += QStringLiteral(" (") + application.module + u')';
        auto* item = new QListWidgetItem(text, applications_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(application.observed ? Qt::Checked : Qt::Unchecked);
    }
    // The button offers the application in front unless the list holds it already.
    const QString front = content_.frontApplication;
    bool listed = false;
    for (const MonitoredApplication& application : listed_)
        listed = listed || application.module.compare(front, Qt::CaseInsensitive) == 0;
    addFront_->setText(front.isEmpty() ? content_.noFrontText : content_.addFrontText + u' ' + front);
    addFront_->setEnabled(!front.isEmpty() && !listed);
}

void TChooseApplications::addFrontApplication()
{
    const QString front = content_.frontApplication;
    if (front.isEmpty())
        return;
    // Refilling from values() rather than listed_ keeps the check marks the user has changed so
    // far.
    QList<MonitoredApplication> applications = values().applications;
    applications << MonitoredApplication{front, front, false};
    fillApplications(applications);
    // The new entry is last, so scrolling to the bottom shows it.
    applications_->scrollToBottom();
}

void TChooseApplications::finish(SettingsResult result, bool store)
{
    result_ = result;
    store_ = store;
    // Only Cancel ends the dialog as rejected; the view reads result_ and store_ afterwards.
    done(result == SettingsResult::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void TChooseApplications::reject()
{
    // Escape and the system close button: OK, but nothing is stored.
    finish(SettingsResult::Ok, false);
}

void TChooseApplications::closeAsCancel()
{
    // Only a visible dialog is ended, so a call while it is closed has no effect.
    if (isVisible())
        finish(SettingsResult::Cancel, false);
}

ChooseApplicationsView::ChooseApplicationsView() = default;
ChooseApplicationsView::~ChooseApplicationsView() = default;

// False before the first exec, when no dialog exists yet.
bool ChooseApplicationsView::isVisible() const { return window_ && window_->isVisible(); }

void ChooseApplicationsView::focus()
{
    if (!window_)
        return;
    window_->raise();
    window_->activateWindow();
}

SettingsAnswer ChooseApplicationsView::exec(const SettingsWindowContent& content)
{
    // The dialog is created on the first call and reused afterwards; prepare resets it each time.
    if (!window_)
        window_ = std::make_unique<TChooseApplications>();
    window_->prepare(content);
    // Blocks in the dialog's own event loop until finish calls done.
    window_->exec();
    SettingsAnswer answer{window_->result(), std::nullopt};
    // Escape, the close button and closeAsCancel leave store_ false, so answer.values stays empty.
    if (window_->storeValues())
        answer.values = window_->values();
    return answer;
}

void ChooseApplicationsView::closeAsCancel()
{
    // Ends a running exec above with Cancel and nothing stored.
    if (window_)
        window_->closeAsCancel();
}

} // namespace monitor::gui
