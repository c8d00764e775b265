/*
 * Builds the typing test chooser's widgets in code, each at a fixed pixel position inside Page1,
 * with the add menu kept on the form itself. Four local helpers give each label, button, list and
 * menu action its object name and the interface font. The object names matter: the view tells
 * clicked buttons apart by name, and the form only creates and places widgets, leaving captions,
 * contents and wiring to the view.
 */
#include "drill_engine/choose_text_form.h"

#include "drill_engine/look.h"

namespace drill_engine {

namespace {

// Labels are bold only on request; captions are set later by the view, so each starts empty.
QLabel* label(QWidget* parent, const char* name, const QRect& rect, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Test names and copyright lines come from files anyone may hand in: never markup.
    l->setTextFormat(Qt::PlainText);
    QFont font = look::interfaceFont();
    font.setBold(bold);
    l->setFont(font);
    l->setGeometry(rect);
    return l;
}

TSpeedButton2* button(QWidget* parent, const char* name, const QRect& rect, bool bold = false)
{
    // Every button is framed and shows a pointing-hand cursor; bold is only for the two large
    // start buttons.
    auto* b = new TSpeedButton2(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(rect);
    b->setFramed(true);
    QFont font = look::interfaceFont();
    font.setBold(bold);
    b->setFont(font);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QListWidget* list(QWidget* parent, const char* name, const QRect& rect)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(rect);
    l->setFont(look::interfaceFont());
    // Single selection: the view reads a single current row from each list, for tests and results
    // alike.
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no horizontal scroll bar, long test names are cut at the list's right edge.
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TTestViewStg::TTestViewStg()
{
    setObjectName(QStringLiteral("TestViewStg"));
    Page1 = new QWidget(this);
    Page1->setObjectName(QStringLiteral("Page1"));
    // The page is 778 by 528 pixels; every other geometry below is in Page1's coordinates, and the
    // view moves the whole page into the book.
    Page1->setGeometry(0, 0, 778, 528);

    // The tests on the left.
    Title1 = label(Page1, "Title1", {24, 52, 360, 24}, true);
    TestText = label(Page1, "TestText", {24, 80, 360, 20});
    TextList = list(Page1, "TextList", {24, 102, 360, 176});
    Copyright = label(Page1, "Copyright", {24, 282, 360, 36});
    Copyright->setWordWrap(true);
    Copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Duration = label(Page1, "Duration", {24, 326, 100, 24});
    DurationList = new QComboBox(Page1);
    DurationList->setObjectName(QStringLiteral("DurationList"));
    // Editable so the learner can type a duration of their own; NoInsert keeps typed text out of
    // the item list, which stays the fixed choices the view fills in.
    DurationList->setEditable(true);
    DurationList->setInsertPolicy(QComboBox::NoInsert);
    DurationList->setFont(look::interfaceFont());
    DurationList->setGeometry(130, 324, 160, 26);
    AddTextBtn = button(Page1, "AddTextBtn", {24, 362, 146, 28});
    AddMenuBtn = button(Page1, "AddMenuBtn", {172, 362, 26, 28});
    AddMenuBtn->setText(QStringLiteral("\u25BE"));
    DeleteBtn = button(Page1, "DeleteBtn", {238, 362, 146, 28});
    // Named StartTestBtn rather than OKBtn: the view's ButtonClick compares that name to start the
    // test.
    OKBtn = button(Page1, "StartTestBtn", {24, 404, 176, 40}, true);
    ContinueBtn = button(Page1, "ContinueBtn", {208, 404, 176, 40}, true);

    // The learner's results on the right.
    Completed = label(Page1, "Completed", {404, 52, 360, 24}, true);
    ResultList = list(Page1, "ResultList", {404, 80, 360, 198});
    // The result figures are rows of caption and bold value, the caption at x 404 and the value at
    // x 534, each row 22 pixels below the last, so from y 284 the rows sit at 284, 306, 328 and
    // 350.
    const int captionX = 404, valueX = 534, rowHeight = 22;
    int y = 284;
    Dura = label(Page1, "Dura", {captionX, y, 126, rowHeight});
    DurationLbl = label(Page1, "DurationLbl", {valueX, y, 230, rowHeight}, true);
    y += rowHeight;
    Gross = label(Page1, "Gross", {captionX, y, 126, rowHeight});
    GrossSpeedLbl = label(Page1, "GrossSpeedLbl", {valueX, y, 230, rowHeight}, true);
    y += rowHeight;
    Accuracy = label(Page1, "Accuracy", {captionX, y, 126, rowHeight});
    AccuracyLbl = label(Page1, "AccuracyLbl", {valueX, y, 230, rowHeight}, true);
    y += rowHeight;
    Net = label(Page1, "Net", {captionX, y, 126, rowHeight});
    NetSpeedLbl = label(Page1, "NetSpeedLbl", {valueX, y, 230, rowHeight}, true);
    // The report buttons sit below the last figure row, in two rows of their own.
    DiplomaBtn = button(Page1, "DiplomaBtn", {404, 378, 176, 28});
    ResultBtn = button(Page1, "ResultBtn", {588, 378, 176, 28});
    BetaReportBtn = button(Page1, "BetaReportBtn", {404, 414, 360, 28});

    // The menu is a child of the form, not of Page1, and the view pops it up under AddMenuBtn.
    AddMenu = new QMenu(this);
    AddMenu->setObjectName(QStringLiteral("AddMenu"));
    AddCustomTestItem = item(AddMenu, "AddCustomTestItem", QStringLiteral("Add Custom Test..."));
    ImportDocumentItem = item(AddMenu, "ImportDocumentItem", QStringLiteral("Import Document (Word, HTML, TXT)..."));
    ImportPackItem = item(AddMenu, "ImportPackItem", QStringLiteral("Import Test Pack (ZIP)..."));
    BrowseLibraryItem = item(AddMenu, "BrowseLibraryItem", QStringLiteral("Browse Test Library..."));
}

} // namespace drill_engine
