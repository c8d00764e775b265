/*
 * Runs the course editor's main window around one EditorSession. The constructor lays out the tree
 * and the detail pages and creates every QAction under an object name; later code finds each
 * action by that name through action(). A tree selection goes through CourseTreeChange to
 * session_.select, whose SelectionView sets the captions, the page and the commands. Edit and
 * new-keys commands run in the session's command objects and return the node to show. Settings and
 * Reload load every course again, so the selected path is kept first and selected again
 * afterwards.
 */
#include "editor/app_form.h"

#include "editor/about_box.h"
#include "editor/course_details.h"
#include "editor/course_structure.h"
#include "editor/drill_details.h"
#include "editor/exercise_details.h"
#include "editor/keyboard_window.h"
#include "platform/gui/modal_dialog.h"
#include "editor/new_keys_form.h"
#include "editor/node_find.h"
#include "editor/settings_dlg.h"
#include "editor/lesson_details.h"
#include "editor/progress_window.h"
#include "editor/tree_drawing_model.h"
#include "editor/tutor_program.h"
#include "editor_session/aicc_save.h"
#include "editor_session/lesson_plan_command.h"
#include "editor_session/node_path.h"
#include "editor_session/status_texts.h"
#include "editor_session/review_data_hooks.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "toolbox/gui/shell_open.h"
#include "program_settings/program_settings.h"
#include "course_model/contents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace editor {

namespace {

// The object name is the key by which action() finds the action later; two actions with one name
// would leave action() returning only one of them.
QAction* makeAction(QObject* owner, const char* objectName, const QString& text)
{
    auto* a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(objectName));
    return a;
}

} // namespace

// The order matters. buildCentre makes the tree and find bar that buildMenus attaches actions to,
// and the tool bar reuses menu actions and adds ToolNew. wireEditCommands then connects actions of
// both by name. The status label must exist before showStatus and showNoSelection run.
TAppForm::TAppForm(editor_session::EditorSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), commands_(session), newKeys_(session)
{
    setObjectName(QStringLiteral("AppForm"));
    setWindowTitle(session_.applicationTitle());
    commands_.exportHooks = editor_session::courseExportHooks(session_);
    buildCentre();
    buildMenus();
    buildToolBar();
    wireEditCommands();
    wireKeyboardAndSettings();
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    statusBar()->addWidget(statusLabel_, 1);
    progress_ = new ProgressWindow(this);
    progress_->attach(session_);
    showStatus();
    showNoSelection();
}

// The session outlives this window, which holds only a reference to it, so its progress hooks are
// emptied here; the progress window was attached to the session in the constructor.
TAppForm::~TAppForm() { session_.setProgressHooks({}); }

// Searches every child object by name and returns null when no action has it; most callers use the
// result at once, so each name they pass must have been made by buildMenus or buildToolBar.
QAction* TAppForm::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void TAppForm::buildCentre()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* treeSide = new QWidget(splitter);
    findBar_ = new NodeFindBar(treeSide);
    CourseTree = new QTreeView(treeSide);
    auto* treeColumn = new QVBoxLayout(treeSide);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->setSpacing(0);
    treeColumn->addWidget(findBar_);
    treeColumn->addWidget(CourseTree, 1);
    CourseTree->setObjectName(QStringLiteral("CourseTree"));
    CourseTree->setHeaderHidden(true);
    CourseTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CourseTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view shows the session's tree through this proxy, so view indexes and session_.tree()
    // indexes differ; mapToSource and mapFromSource convert between them everywhere below.
    drawing_ = new TreeDrawingModel(icons_, CourseTree);
    drawing_->setSourceModel(&session_.tree());
    CourseTree->setModel(drawing_);
    // Every node is one line of text: the view need not measure each row.
    CourseTree->setUniformRowHeights(true);

    // One page per node kind, in the order of editor_session::NodeKind.
    pages_ = new QStackedWidget(splitter);
    pages_->setObjectName(QStringLiteral("DetailPages"));
    courseDetails_ = new CourseDetails(session_, pages_);
    lessonDetails_ = new LessonDetails(session_, pages_);
    exerciseDetails_ = new ExerciseDetails(session_, pages_);
    drillDetails_ = new DrillDetails(session_, pages_);
    pages_->addWidget(courseDetails_);
    pages_->addWidget(lessonDetails_);
    pages_->addWidget(exerciseDetails_);
    pages_->addWidget(drillDetails_);
    // Every page reports an author's edit through `changed`, which marks caption and status. The
    // drill page also sends notes for the status bar, and plain text edits that only recheck the
    // commands, such as the Undo entry.
    drillDetails_->changed = [this] { pageEdited(); };
    drillDetails_->status = [this](const QString& note) { statusLabel_->setText(note); };
    drillDetails_->textEdited = [this] { updateCommandStates(); };
    courseDetails_->changed = [this] { pageEdited(); };
    lessonDetails_->changed = [this] { pageEdited(); };
    exerciseDetails_->changed = [this] { pageEdited(); };
    splitter->addWidget(treeSide);
    splitter->addWidget(pages_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // 440 and 660 pixels keep the same 2:3 ratio as the stretch factors, which then share any
    // extra width.
    splitter->setSizes({440, 660});
    setCentralWidget(splitter);

    // currentChanged comes for clicks, keys and setCurrentIndex calls alike, so every way of
    // moving the selection reaches CourseTreeChange.
    connect(CourseTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CourseTreeChange(); });
    // Expanding a node selects it; the selection handler then runs as for a click.
    connect(CourseTree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // openingFirstLesson_ lets showFirstLesson open branches without each becoming selected; a
        // node that is already current is not set again.
        if (!openingFirstLesson_ && index != CourseTree->currentIndex())
            CourseTree->setCurrentIndex(index);
    });
    connect(CourseTree, &QWidget::customContextMenuRequested, this, &TAppForm::treeContextMenu);

    findBar_->model = &session_.tree();
    // The find bar searches the session's own model, so its current node is mapped out of the
    // proxy, and found nodes go through selectNode, which maps them back.
    findBar_->current = [this] { return drawing_->mapToSource(CourseTree->currentIndex()); };
    findBar_->found = [this](const QModelIndex& node) { selectNode(node); };
    findBar_->closed = [this] { CourseTree->setFocus(); };
}

void TAppForm::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    // The New, Delete and Move commands act on the selected node: they are
    // enabled once there is one. Preview comes with the lesson runs.
    QAction* new1 = makeAction(this, "FileNew1", QStringLiteral("New Course"));
    QAction* new2 = makeAction(this, "FileNew2", QStringLiteral("New Lesson"));
    new1->setEnabled(false);
    new2->setEnabled(false);
    fileMenu_->addAction(new1);
    fileMenu_->addAction(new2);
    fileMenu_->addSeparator();
    QAction* open = makeAction(this, "FileOpen1", QStringLiteral("&Open..."));
    connect(open, &QAction::triggered, this, &TAppForm::FileOpen1Execute);
    fileMenu_->addAction(open);
    QAction* save = makeAction(this, "FileSave1", QStringLiteral("&Save All Changes"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TAppForm::FileSave1Execute);
    fileMenu_->addAction(save);
    QAction* reload = makeAction(this, "ReloadCourselist1", QStringLiteral("&Reload Course list"));
    connect(reload, &QAction::triggered, this, &TAppForm::ReloadCourselist1Click);
    fileMenu_->addAction(reload);
    fileMenu_->addSeparator();
    QAction* exit = makeAction(this, "FileExit1", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));   // not every desktop binds QKeySequence::Quit
    connect(exit, &QAction::triggered, this, &TAppForm::FileExit1Execute);
    fileMenu_->addAction(exit);
    // Save's enabled state is checked again each time the File menu opens, from the session's
    // unsaved changes at that moment.
    connect(fileMenu_, &QMenu::aboutToShow, this, &TAppForm::File1Click);

    editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("Edit1"));
    // Stays disabled until Edit1Click finds the session's g_Changed flag set.
    QAction* undo = makeAction(this, "UndoChanges1", QStringLiteral("&Undo Drill Text Changes "));
    undo->setEnabled(false);
    editMenu_->addAction(undo);
    connect(editMenu_, &QMenu::aboutToShow, this, &TAppForm::Edit1Click);
    editMenu_->addSeparator();
    // The commands on the selected node. Their keys act in the tree only:
    // Del in a text field deletes a character, never a lesson, and Ctrl+Up
    // there moves the cursor, not the node.
    QAction* remove = makeAction(this, "PopupDelete", QStringLiteral("Delete"));
    remove->setEnabled(false);
    remove->setShortcut(QKeySequence::Delete);
    QAction* up = makeAction(this, "ArrowUp", QStringLiteral("Move up"));
    up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    QAction* down = makeAction(this, "ArrowDown", QStringLiteral("Move down"));
    down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    for (QAction* a : {remove, up, down}) {
        // With this context and the action added to the tree, its key works only while the tree or
        // one of its children has focus; the Edit menu entry still works by click.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        CourseTree->addAction(a);
        editMenu_->addAction(a);
    }
    // The move commands start hidden and disabled; applySelection shows them when the view allows
    // moves, and updateCommandStates enables them once any node is selected.
    for (QAction* arrow : {up, down}) {
        arrow->setEnabled(false);
        arrow->setVisible(false);
    }
    editMenu_->addSeparator();
    QAction* find = makeAction(this, "FindNode1", QStringLiteral("&Find Node..."));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, findBar_, &NodeFindBar::open);
    editMenu_->addAction(find);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction* preview = makeAction(this, "TestDrive1", QStringLiteral("&Preview Lesson/Exercise.."));
    preview->setShortcut(QKeySequence(Qt::Key_F5));
    preview->setEnabled(false);
    tools->addAction(preview);
    tools->addSeparator();
    QAction* tutor = makeAction(this, "RunKorvala1", QStringLiteral("&Run Typing Tutor.."));
    connect(tutor, &QAction::triggered, this, &TAppForm::RunKorvala1Click);
    tools->addAction(tutor);
    QAction* structure = makeAction(this, "EditCurrentCourse1", QStringLiteral("&Edit Course Structure "));
    connect(structure, &QAction::triggered, this, &TAppForm::EditCurrentCourse1Click);
    tools->addAction(structure);
    QAction* plan = makeAction(this, "GenerateLessonPlan1", QStringLiteral("Export &Lesson Plan.."));
    connect(plan, &QAction::triggered, this, &TAppForm::GenerateLessonPlan1Click);
    tools->addAction(plan);
    tools->addSeparator();
    // Checks the course of the selection: nothing to check until there is one.
    QAction* verifyOne = makeAction(this, "VerifyMaterial1", QStringLiteral("&Verify Study Material.."));
    verifyOne->setEnabled(false);
    connect(verifyOne, &QAction::triggered, this, &TAppForm::VerifyMaterial1Click);
    tools->addAction(verifyOne);
    QAction* verifyAll = makeAction(this, "VerifyAllCourses1", QStringLiteral("Verify All Courses"));
    connect(verifyAll, &QAction::triggered, this, &TAppForm::VerifyAllCourses1Click);
    tools->addAction(verifyAll);
    // Builds the database of the selected course.
    QAction* wizard = makeAction(this, "GenerateWizardDatabase1", QStringLiteral("Update Review &Wizard Database.."));
    wizard->setEnabled(false);
    connect(wizard, &QAction::triggered, this, &TAppForm::GenerateWizardDatabase1Click);
    tools->addAction(wizard);
    tools->addSeparator();
    QAction* keyboard = makeAction(this, "ShowVirtualKbd1", QStringLiteral("Show &Virtual Keyboard"));
    keyboard->setCheckable(true);
    connect(keyboard, &QAction::triggered, this, &TAppForm::ShowVirtualKbdClick);
    tools->addAction(keyboard);
    QAction* settingsItem = makeAction(this, "Settings1", QStringLiteral("Settings.."));
    connect(settingsItem, &QAction::triggered, this, &TAppForm::Settings1Click);
    tools->addAction(settingsItem);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = makeAction(this, "HelpAbout1", QStringLiteral("&About..."));
    connect(about, &QAction::triggered, this, &TAppForm::HelpAbout1Execute);
    help->addAction(about);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    // Of these four names only PopupDelete exists by now, as the Edit menu's Delete, so the popup
    // shares that action. The other three are made here, disabled and without text, and are
    // connected in wireEditCommands.
    for (const char* name : {"PopupNew1", "PopupNew2", "PopupDelete", "PopupPreview"}) {
        QAction* item = action(QString::fromLatin1(name));
        if (!item) {
            item = makeAction(this, name, QString());
            item->setEnabled(false);
        }
        popupMenu_->addAction(item);
    }
    // These texts last only until the first selection: applySelection replaces both New captions
    // from the selection view.
    action(QStringLiteral("PopupNew1"))->setText(QStringLiteral("New 1"));
    action(QStringLiteral("PopupNew2"))->setText(QStringLiteral("New"));
    action(QStringLiteral("PopupDelete"))->setText(QStringLiteral("Delete"));
    action(QStringLiteral("PopupPreview"))->setText(QStringLiteral("Preview"));
}

void TAppForm::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    QAction* newNode = makeAction(this, "ToolNew", QStringLiteral("New"));
    newNode->setEnabled(false);
    bar->addAction(newNode);
    // The tool bar shows the menus' own actions, so enabling or disabling one changes both places
    // at once.
    bar->addAction(action(QStringLiteral("FileSave1")));
    bar->addAction(action(QStringLiteral("ReloadCourselist1")));
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("TestDrive1")));
    bar->addAction(action(QStringLiteral("ArrowUp")));
    bar->addAction(action(QStringLiteral("ArrowDown")));
    bar->addSeparator();
    bar->addAction(action(QStringLiteral("RunKorvala1")));
    bar->addSeparator();
    // Its own action, pressed while the window shows, beside the menu's checked entry.
    QAction* keys = makeAction(this, "ShowVirtualKbd", QStringLiteral("Keys"));
    keys->setCheckable(true);
    connect(keys, &QAction::triggered, this, &TAppForm::ShowVirtualKbdClick);
    bar->addAction(keys);
    QAction* settingsButton = makeAction(this, "SettingsButton", QStringLiteral("Settings"));
    connect(settingsButton, &QAction::triggered, this, &TAppForm::Settings1Click);
    bar->addAction(settingsButton);
    describeCommands();
    showCommandIcons();
}

void TAppForm::wireEditCommands()
{
    // The review database behind the BUILDER question, Update Review Data and
    // Make a drill editable.
    session_.reviewData = editor_session::courseReviewDataHooks(session_);
    // Connects the action of that name to a command returning the node to show. afterEdit selects
    // that node when it is valid and marks the page edited in every case.
    const auto connectTo = [this](const char* name, auto command) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, command] { afterEdit(command()); });
    };
    // Menu, popup and tool bar entries run one command each, so they act the same wherever the
    // author clicks.
    for (const char* name : {"FileNew1", "PopupNew1"})
        connectTo(name, [this] { return commands_.FileNew1Execute(); });
    for (const char* name : {"FileNew2", "PopupNew2", "ToolNew"})
        connectTo(name, [this] { return commands_.FileNew2Execute(); });
    connectTo("PopupDelete", [this] { return commands_.DeleteNode(); });
    for (const char* name : {"TestDrive1", "PopupPreview"})
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this] { preview_.TestDriveBtnClick(); });
    connectTo("ArrowUp", [this] { return commands_.ArrowUpDown(false); });
    connectTo("ArrowDown", [this] { return commands_.ArrowUpDown(true); });
    connect(action(QStringLiteral("UndoChanges1")), &QAction::triggered, this, [this] {
        // Only an undo that happened redraws the drill text and names the file in the status bar.
        // The command states are updated in both cases, so the Undo entry follows g_Changed.
        if (commands_.UndoChanges1Click()) {
            drillDetails_->showDrillText();
            statusLabel_->setText(editor_session::StatusTexts::undone(QFileInfo(session_.g_EditorFileName).fileName()));
        }
        updateCommandStates();
    });
    // The drill page's button: the file is made, and the page shows the drill
    // again with its new source.
    drillDetails_->hooks().makeDrillEditable = [this] {
        // When the file could not be made, the page is left as it is.
        if (!commands_.MakeFileClick())
            return;
        drillDetails_->fill();
        pageEdited();
    };
}

void TAppForm::wireKeyboardAndSettings()
{
    newKeysForm_ = new TNewKeysForm1(this);
    // The session's new-keys commands reach this form only through this hook and get back what
    // ask() returns.
    newKeys_.askKeys = [this](editor_session::NewKeysEntry& entry) { return newKeysForm_->ask(entry); };
    exerciseDetails_->addNewKeys = [this] { afterNewKeys(newKeys_.AddNewkeysClick()); };
    exerciseDetails_->editNewKeys = [this](const QString& item) { afterNewKeys(newKeys_.EditNewkeysClick(item)); };
    exerciseDetails_->removeNewKeys = [this](const QString& item) {
        afterNewKeys(newKeys_.RemoveNewkeysClick(item));
    };
    // "Generate Drill": the key series of the exercise's new keys at the
    // drill's key level, eight of them, percent escaping on; the page sets
    // the groups of four apart.
    drillDetails_->hooks().generateNewKeysDrill = [this] {
        course_model::TContents* course = session_.currentCourse;
        course_model::TEventLoader* drill = session_.currentDrill;
        // Without a course, a drill or the review data's key-sequence hook, the page receives an
        // empty string.
        if (!course || !drill || !session_.reviewData.GetKeySequence)
            return QString();
        return session_.reviewData.GetKeySequence(*course, session_.G_newkeys, drill->KeyLevel, 8, true);
    };

    keyboardWindow_ = new TKeyboardWindow(session_, this);
    // However the keyboard window is hidden, both the tool bar button and the menu entry are
    // unchecked.
    keyboardWindow_->hidden = [this] {
        action(QStringLiteral("ShowVirtualKbd"))->setChecked(false);
        action(QStringLiteral("ShowVirtualKbd1"))->setChecked(false);
    };
    settingsDlg_ = new TTheSettingsDlg(session_, this);
    settingsDlg_->keyboardChanged = [this](bool clearKeys) {
        // With clearKeys the shown keys and new keys are emptied and the window stops staying on
        // top before it is redrawn. In both cases it moves to y = 1 and keeps its x.
        if (clearKeys) {
            keyboardWindow_->keys.clear();
            keyboardWindow_->newkeys.clear();
            keyboardWindow_->setStayOnTop(false);
        }
        keyboardWindow_->Showit();
        keyboardWindow_->move(keyboardWindow_->x(), 1);
    };
}

void TAppForm::afterNewKeys(editor_session::NewKeysCommands::Outcome outcome)
{
    // Nothing and Refused leave the page as it is. Any other outcome selects the current node
    // again, so the page reads its lists anew.
    if (outcome == editor_session::NewKeysCommands::Outcome::Nothing || outcome == editor_session::NewKeysCommands::Outcome::Refused)
        return;
    if (session_.selectedNode.isValid())
        selectNode(session_.selectedNode);
    refreshCaption();
    updateCommandStates();
}

void TAppForm::ShowVirtualKbdClick()
{
    QAction* button = action(QStringLiteral("ShowVirtualKbd"));
    QAction* item = action(QStringLiteral("ShowVirtualKbd1"));
    // A visible window is hidden with both checks cleared; otherwise it is put on top, redrawn,
    // shown, and both checks are set.
    if (keyboardWindow_->isVisible()) {
        item->setChecked(false);
        keyboardWindow_->hide();
        button->setChecked(false);
        return;
    }
    keyboardWindow_->setStayOnTop(true);
    keyboardWindow_->Showit();
    keyboardWindow_->show();
    button->setChecked(true);
    item->setChecked(true);
}

void TAppForm::showDrillKeys()
{
    // The keyboard window takes the session's keys and new keys of the selected drill and stays on
    // top; activateWindow keeps focus on the main window.
    keyboardWindow_->keys = session_.G_thekeys;
    keyboardWindow_->newkeys = session_.G_newkeys;
    keyboardWindow_->Showit();
    keyboardWindow_->setStayOnTop(true);
    activateWindow();
}

void TAppForm::Settings1Click()
{
    editor_session::SettingsCommand command(session_);
    // before() runs ahead of the dialog and after() once it has closed, with the language chosen
    // in it; the keyboard window is shown only while the dialog runs.
    command.before();
    keyboardWindow_->Showit();
    keyboardWindow_->show();
    settingsDlg_->prepare();
    settingsDlg_->run();
    keyboardWindow_->hide();
    const QString language = settingsDlg_->activeLanguage();
    // The path is kept because the reload replaces the tree's nodes; reselect finds the node again
    // by this path.
    const QString selected = editor_session::pathOfNode(session_.selectedNode);
    // The pages stay hidden while after() loads the courses again.
    pages_->hide();
    const bool loaded = command.after(language);
    pages_->show();
    // A failed load ends the program with exit code 1.
    if (!loaded) {
        showNoSelection();
        QCoreApplication::exit(1);
        close();
        return;
    }
    showStatus();
    reselect(selected);
}

void TAppForm::showNoSelection()
{
    // A default SelectionView clears the captions, kind and flags of the previous node.
    view_ = editor_session::SelectionView{};
    // The page still shows objects of the old courses: nothing may be typed
    // into it until a node of the new tree fills it again.
    pages_->setEnabled(false);
    setWindowTitle(session_.applicationTitle());
    updateCommandStates();
}

void TAppForm::reselect(const QString& path)
{
    showNoSelection();
    // The result may be a parent of the old node when the node itself is gone; an invalid index
    // means nothing along the path is left.
    QModelIndex node = editor_session::nearestNodeForPath(session_.tree(), path);
    if (!node.isValid()) {
        // The course is no longer shown (the language filter): the editor
        // starts over as it does at start-up.
        showFirstLesson();
        return;
    }
    selectNode(node);
}

void TAppForm::afterEdit(const QModelIndex& node)
{
    if (node.isValid())
        selectNode(node);
    pageEdited();
}

void TAppForm::placeOnWorkArea()
{
    QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen the window keeps its geometry.
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    // A work area from y = 0 to 1040 becomes y = 5 to 1040: the top moves down and the height
    // shrinks by 5.
    area.setTop(area.top() + 5);
    setGeometry(area);
}

void TAppForm::showFirstLesson()
{
    const editor_session::CourseTreeModel& tree = session_.tree();
    const QModelIndex course = tree.courseNode(0);
    // With no course the tree is left without a selection.
    if (!course.isValid())
        return;
    // The branches opened here are the start's view, not the author's
    // choices: only the exercise selected at the end is shown, rather than
    // every node opened on the way (each a page filled for nothing).
    openingFirstLesson_ = true;
    QModelIndex target = course;
    const QModelIndex lesson = tree.index(0, 0, course);
    if (lesson.isValid()) {
        const QModelIndex exercise = tree.index(0, 0, lesson);
        // The first exercise is the target, or the lesson itself when it has none; each of the
        // lesson's children is expanded so that its drills show.
        target = exercise.isValid() ? exercise : lesson;
        for (int row = 0; row < tree.rowCount(lesson); ++row)
            CourseTree->expand(drawing_->mapFromSource(tree.index(row, 0, lesson)));
    }
    const QModelIndex index = drawing_->mapFromSource(target);
    // This single setCurrentIndex runs CourseTreeChange for the target; the flag is cleared only
    // after it, so later expansions select again.
    CourseTree->setCurrentIndex(index);
    CourseTree->scrollTo(index);
    openingFirstLesson_ = false;
}

void TAppForm::selectNode(const QModelIndex& node)
{
    const QModelIndex index = drawing_->mapFromSource(node);
    // A node missing from the proxy is ignored.
    if (!index.isValid())
        return;
    // Opening the branches first: expanding a node selects it.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        CourseTree->expand(above);
    CourseTree->scrollTo(index);
    // Setting the current index again would emit nothing, so the handler is called directly to
    // refill the page; afterNewKeys relies on this to show the new lists.
    if (index == CourseTree->currentIndex())
        CourseTreeChange();
    else
        CourseTree->setCurrentIndex(index);
}

void TAppForm::CourseTreeChange()
{
    const QModelIndex node = drawing_->mapToSource(CourseTree->currentIndex());
    // An empty current index changes nothing.
    if (!node.isValid())
        return;
    // The session builds the view of this node; the window only applies it.
    view_ = session_.select(node);
    applySelection();
    if (view_.kind == editor_session::nkDrill)
        showDrillKeys();
    // A new author first chooses the layout and languages. The dialog loads
    // every course again, which must not happen under the tree's own
    // selection handling: it runs once this selection has finished.
    if (view_.openSettingsDialog && !settingsForNewUserQueued_) {
        // The flag stops a second selection from queueing the dialog again before the first queued
        // call has run.
        settingsForNewUserQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                settingsForNewUserQueued_ = false;
                if (session_.newuser)   // cleared by the dialog itself: once only
                    Settings1Click();
            },
            Qt::QueuedConnection);
    }
}

void TAppForm::applySelection()
{
    // The popup and File menu New captions come from the session's view, so they name what is
    // inserted or appended at this node.
    action(QStringLiteral("PopupNew1"))->setText(view_.popupInsertCaption);
    action(QStringLiteral("PopupNew2"))->setText(view_.popupAppendCaption);
    action(QStringLiteral("FileNew1"))->setText(view_.fileNewCaption1);
    action(QStringLiteral("FileNew2"))->setText(view_.fileNewCaption2);
    action(QStringLiteral("ArrowUp"))->setVisible(view_.moveButtonsVisible);
    action(QStringLiteral("ArrowDown"))->setVisible(view_.moveButtonsVisible);
    setWindowTitle(view_.windowCaption);
    pages_->setEnabled(true);
    // A note about the page before (an unsaved edit, a refused key) does not
    // belong to this one.
    showStatus();
    switch (view_.kind) {
    case editor_session::nkCourse:
        courseDetails_->fill();
        break;
    case editor_session::nkLesson:
        lessonDetails_->fill();
        break;
    case editor_session::nkExercise:
        exerciseDetails_->fill();
        break;
    case editor_session::nkDrill:
        drillDetails_->fill();
        break;
    }
    // The page index is the node kind's value, so the fill above prepared the page that is shown
    // now.
    pages_->setCurrentIndex(int(view_.kind));
    updateCommandStates();
}

void TAppForm::refreshCaption()
{
    const course_model::TContents* course = session_.currentCourse;
    // Title "Editor" and course "Basics" with unsaved changes give "Editor: Basics*". Without a
    // current course the earlier title in view_ stays, with no star.
    if (course)
        view_.applicationTitle = session_.applicationTitle() + QStringLiteral(": ") + course->Name;
    view_.windowCaption = view_.applicationTitle + (course && course->EditorChanges ? QStringLiteral("*") : QString());
    setWindowTitle(view_.windowCaption);
}

void TAppForm::pageEdited()
{
    refreshCaption();
    statusLabel_->setText(editor_session::StatusTexts::dataChanged());
    updateCommandStates();
}

void TAppForm::updateCommandStates()
{
    // An empty course list still allows Reload and Verify All, which need only the program
    // settings.
    const bool loaded = !session_.ContList.empty();
    const bool selected = session_.selectedNode.isValid();
    for (const char* name : {"FileNew1", "FileNew2", "PopupNew1", "PopupNew2", "PopupDelete", "ToolNew", "ArrowUp",
                             "ArrowDown"})
        action(QString::fromLatin1(name))->setEnabled(selected);
    // Reload needs the program settings and a keyboard layout.
    action(QStringLiteral("ReloadCourselist1"))->setEnabled(session_.programSettings() && !session_.keyboardMissing());
    action(QStringLiteral("EditCurrentCourse1"))->setEnabled(loaded && !session_.g_Contentsfilename.isEmpty());
    action(QStringLiteral("GenerateLessonPlan1"))->setEnabled(loaded && session_.currentCourse);
    action(QStringLiteral("VerifyMaterial1"))->setEnabled(loaded && selected && session_.currentCourse);
    action(QStringLiteral("VerifyAllCourses1"))->setEnabled(session_.programSettings() != nullptr);
    action(QStringLiteral("GenerateWizardDatabase1"))->setEnabled(loaded && selected && session_.currentCourse);
    // A course node has nothing to preview.
    for (const char* name : {"TestDrive1", "PopupPreview"})
        action(QString::fromLatin1(name))->setEnabled(selected && session_.selectionKind != editor_session::nkCourse);
    // Save and Undo are recomputed here too, so the tool bar's Save is right even while the menus
    // stay closed.
    File1Click();
    Edit1Click();
}

void TAppForm::showStatus()
{
    if (session_.keyboardMissing()) {
        // Without a layout no counts are shown.
        statusLabel_->setText(QStringLiteral("No keyboard layout: no courses loaded"));
        return;
    }
    const editor_session::EditorSession::Counts c = session_.counts();
    statusLabel_->setText(editor_session::StatusTexts::loaded(c.courses, c.lessons, c.exercises, c.drills));
}

void TAppForm::treeContextMenu(const QPoint& pos)
{
    // A right click selects the node under the mouse before the menu opens.
    const QModelIndex index = CourseTree->indexAt(pos);
    if (!index.isValid())
        return;
    // Only a different node is selected; right-clicking the current one opens the menu without
    // filling its page again.
    if (index != CourseTree->currentIndex())
        CourseTree->setCurrentIndex(index);
    // The position comes in viewport coordinates, so it is mapped from the viewport to global
    // ones.
    popupMenu_->popup(CourseTree->viewport()->mapToGlobal(pos));
}

void TAppForm::File1Click()
{
    // Save needs both unsaved changes and the session's save hook; FileSave1Execute returns at
    // once without the hook.
    action(QStringLiteral("FileSave1"))
        ->setEnabled(session_.hasUnsavedChanges() && static_cast<bool>(session_.saveAllChanges));
}

void TAppForm::Edit1Click() { action(QStringLiteral("UndoChanges1"))->setEnabled(session_.g_Changed); }

void TAppForm::HelpAbout1Execute()
{
    TAboutBox box(session_.applicationTitle(), this);
    // The dialog lives on the stack and is destroyed when the modal run returns.
    platform::runModal(box);
}

void TAppForm::FileExit1Execute() { close(); }

void TAppForm::FileSave1Execute()
{
    if (!session_.saveAllChanges)
        return;
    // The window's own Save is the commands' Save All, whose outcome the
    // status bar tells; the session's hook serves closing and the questions
    // of other commands.
    statusLabel_->setText(editor_session::StatusTexts::saved(commands_.SaveChanges1Click()));
    // The saved text is shown as it was stored (spaces and empty lines tidied).
    drillDetails_->showDrillText();
    refreshCaption();
    updateCommandStates();
}

void TAppForm::FileOpen1Execute()
{
    // The choice is not used: the dialog only lets the author look around.
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.directory = session_.programSettings() ? session_.programSettings()->CrsPath : QString();
    request.filter = QStringLiteral("All files (*)");
    platform::dialogs().openFileName(request);
}

void TAppForm::RunKorvala1Click() { runTutorProgram(session_.programFolder(), session_.workspace().texts, *session_.workspace().services.dialogs); }

void TAppForm::EditCurrentCourse1Click()
{
    program_settings::TProgramSettings* program = session_.programSettings();
    if (!program || session_.g_Contentsfilename.isEmpty())
        return;
    // The contents file name is appended to the course folder path as it stands, with no separator
    // added.
    openCourseStructure(program->CrsPath + session_.g_Contentsfilename, session_.workspace().texts,
                        *session_.workspace().services.dialogs);
}

void TAppForm::GenerateLessonPlan1Click()
{
    editor_session::GenerateLessonPlan(session_.currentCourse, {session_.workspace().texts, *session_.workspace().services.dialogs},
                       [](const QString& file) { return toolbox::ShellOpen(file) >= 32; });
}

void TAppForm::ReloadCourselist1Click()
{
    const QString selected = editor_session::pathOfNode(session_.selectedNode);
    // Cancelled leaves everything as it was. Ended quits with the session's exit code. Reloaded
    // refreshes the counts and selects the kept path again.
    switch (session_.reload()) {
    case editor_session::EditorSession::ReloadResult::Cancelled:
        return;
    case editor_session::EditorSession::ReloadResult::Ended:
        showNoSelection();
        QCoreApplication::exit(session_.exitCode());
        close();
        return;
    case editor_session::EditorSession::ReloadResult::Reloaded:
        showStatus();
        reselect(selected);
        return;
    }
}

void TAppForm::closeEvent(QCloseEvent* event)
{
    // The session closes first; the event is then accepted, so the window closes once
    // session_.close() returns.
    session_.close();
    event->accept();
}

} // namespace editor
