// ShowDrill: what the drill page shows for each kind of drill, and the
// opening of the drill's text file.
#include "editor_session/drill_page.h"
#include "course_model/drill_kinds.h"

#include "course_model/contents.h"
#include "course_model/course_files.h"
#include "course_model/drill_file_name.h"
#include "course_model/event_loader.h"
#include "editor_session/drill_text_file.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_session.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/paths.h"
#include "settings/error_log.h"
#include "toolbox/percent_coding.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

namespace {

using course_model::isKindOneOf;

// One row per kind whose text is typed: the kind word, the editing area's font size, and its
// width.
struct AreaFont {
    const char* kind;
    int size;
    int width;   // 0: the default width
};

// Editing-area sizes of the kinds whose text is typed (word wrap on).
constexpr AreaFont kAreaFonts[] = {
    {"KEYBOARD", 14, 0},      {"WORDTRIS", 14, 180},   {"CLOUDS", 14, 180},       {"KEY2", 36, 0},
    {"WORD2", 36, 0},         {"SENTENCE2", 26, 0},    {"PARAGRAPH2", 14, 0},     {"TEXT2", 14, 0},
    {"TEXT", 14, 0},          {"EXAM", 14, 0},         {"EXAM2", 14, 0},          {"EASYEXAM", 14, 0},
    {"PARAGRAPH", 12, 0},     {"SENTENCE", 16, 0},     {"KEYBROW", 20, 812},      {"KEYBSENTENCE", 16, 0},
    {"KEYBPARAGRAPH", 14, 0}, {"WORD", 16, 0},
};

const AreaFont* areaFontOf(const QString& kind)
{
    // The search is exact and case-sensitive, so callers pass the upper-cased kind. A nullptr
    // means the kind has no typed text: the area keeps its default font, wrap and cursor.
    for (const AreaFont& f : kAreaFonts)
        if (kind == QLatin1String(f.kind))
            return &f;
    return nullptr;
}

// The names in `folder` that match one of the masks, ignoring case, sorted.
QStringList listFiles(const QString& folder, const QStringList& masks)
{
    QDir dir(folder);
    dir.setNameFilters(masks);
    dir.setFilter(QDir::Files);
    // Only files are listed, not folders, sorted by name ignoring case. A folder that does not
    // exist yields an empty list.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

// The listed name equal to `name` ignoring case; empty when none is.
QString listed(const QStringList& files, const QString& name)
{
    // `name` is trimmed before the compare, and the list's own spelling is returned. For example,
    // " Logo.GIF" finds "logo.gif" and returns "logo.gif".
    for (const QString& f : files)
        if (f.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

QString withoutFilePrefix(const QString& source)
{
    // Strips "FILE:" in any case, so "file:a.txt" becomes "a.txt". Other prefixes stay as they
    // are.
    return source.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive) ? source.mid(5) : source;
}

int fieldNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed; any other non-number yields 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString DrillPage::courseFile(const QString& name) const
{
    const course_model::TContents* course = session_.currentCourse;
    if (!course)
        return {};
    // The result is empty without a current course, and also when courseFilePath gives no path for
    // the name.
    return course_model::courseFilePath(course->courseFolder(), name);
}

// Builds the view for the current drill through the lettered steps, in order. A later step can
// overwrite the page or text an earlier one chose for the same kind. Several kinds rewrite drill
// fields merely by being shown. The last step stores the shown text in session_.drillText, which
// is what the page then treats as the drill's text.
DrillShowView DrillPage::ShowDrill()
{
    DrillShowView view;
    course_model::TEventLoader* drill = session_.currentDrill;
    if (!drill)
        return view;

    // a. Unsaved text of the drill shown before.
    if (session_.g_Changed && !session_.g_EditorFileName.isEmpty()) {
        // The question is asked only when the earlier text has a file. No discards the changes.
        // Yes saves only if a saveAllChanges callable is set.
        const int answer = platform::dialogs().messageBox(
            QStringLiteral("Do you want to save the changes?"),
            QStringLiteral("File: ") + QFileInfo(session_.g_EditorFileName).fileName(), platform::MsgButtons::YesNo,
            platform::MsgIcon::Question);
        if (answer == platform::mrYes && session_.saveAllChanges)
            session_.saveAllChanges();
        session_.g_Changed = false;
    }
    // b., c.
    session_.g_EditorFileName.clear();
    // Both are reset first, so a kind that opens no file leaves an empty area with no file name.
    session_.drillText = DrillTextArea{};
    // The kind is upper-cased so that the case-sensitive comparisons below match however the kind
    // is stored.
    const QString kind = drill->EventType.toUpper();
    view.kind = kind;

    // d.
    if (values().kindIndex < 0) {
        view.page = DrillInnerPage::Advanced;
        view.advancedText = QStringLiteral("This drill type cannot be edited by this Coursewright version!");
        view.makeEditableVisible = view.updateReviewVisible = false;
    }
    // e.
    if (kind == QLatin1String("KEYINTRO")) {
        view.page = DrillInnerPage::KeyIntro;
        // Field 4 is decoded and matched: "%0D" decodes to "\r" and selects Enter, " " selects
        // Space, and "newkeys" selects NewKeys. Anything else, empty included, is shown as custom
        // keys.
        const QString keys = toolbox::PercentDecode(drill->field(4));
        if (keys == QLatin1String("\r"))
            view.introKeys = IntroKeys::Enter;
        else if (keys == QLatin1String(" "))
            view.introKeys = IntroKeys::Space;
        else if (keys == QLatin1String("newkeys"))
            view.introKeys = IntroKeys::NewKeys;
        else {
            view.introKeys = IntroKeys::Other;
            view.customKeys = keys;
        }
        view.introPress = drill->field(5) == QLatin1String("PRESS");
    }
    // f.
    if (kind == QLatin1String("BUILDER")) {
        view.page = DrillInnerPage::Advanced;
        view.advancedText = QStringLiteral(
            "Review Wizard allows students to revise their difficult keys.\r\nGenerated drills are based on text "
            "material of this course.\r\nPlease click Update Review Data to scan for new material!");
        view.areaEnabled = false;
        view.makeEditableVisible = false;
        const course_model::TContents* course = session_.currentCourse;
        // The review data is the wizard name plus ".wzd" in the course folder. Without a course,
        // or when courseFilePath gives no path, it counts as missing and the update is offered.
        const QString review = course ? courseFile(course->vWizardName + QStringLiteral(".wzd")) : QString();
        if (review.isEmpty() || !QFileInfo(review).isFile()) {
            const int answer = platform::dialogs().messageBox(
                QStringLiteral("There isn't yet updated Review Data available\rDo you want to update Review Database "
                               "now?"),
                QStringLiteral("Review Wizard Data"), platform::MsgButtons::YesNo, platform::MsgIcon::Question);
            // The result is not used here. UpdateReviewData returns false when there is no course
            // or no BuildReviewData callable.
            if (answer == platform::mrYes)
                UpdateReviewData();
        }
    }
    // g.
    if (isKindOneOf(kind, {"BUBBLES", "ABC"}, Qt::CaseSensitive)) {
        view.page = DrillInnerPage::Advanced;
        view.advancedText = QStringLiteral("This game drill will use the following studied keys:\r\n") + session_.G_thekeys;
        view.makeEditableVisible = view.updateReviewVisible = false;
        // Field 3 is overwritten with "none" each time the drill is shown. DrillTypeChange gives
        // these kinds a fresh file name when the drill leaves them.
        drill->setField(3, QStringLiteral("none"));
    }
    // h.
    if (kind == QLatin1String("FINALTEST")) {
        // FINALTEST is neither in kAreaFonts nor in the list at step n, so no text file is opened
        // and this text stays in the area.
        view.text = QStringLiteral("The final typing test is defined through Manager");
        view.areaEnabled = false;
    }
    // i.
    if (kind == QLatin1String("TEST")) {
        view.page = DrillInnerPage::Advanced;
        view.advancedText = QStringLiteral("This drill will allow student to take a free typing test");
        view.areaEnabled = false;
        // "ASK:*.EXM" is written on every show, replacing whatever field 3 held.
        drill->setField(3, QStringLiteral("ASK:*.EXM"));
        view.makeEditableVisible = view.updateReviewVisible = false;
    }
    // j.
    if (kind == QLatin1String("NEWKEYS")) {
        view.page = DrillInnerPage::NewKeys;
        // These read back what newkeysRep1Change and newkeysRep2Change stored. A field that is not
        // a number shows 0.
        view.repeatTimes = fieldNumber(drill->field(5));
        view.maxRepeats = fieldNumber(drill->field(6));
    }
    // k.
    if (kind == QLatin1String("HTMLMESSAGE")) {
        view.page = DrillInnerPage::Message;
        // HTML pages are listed from the course folder. Without a course the folder is empty and
        // so is the list.
        view.fileFolder = session_.currentCourse ? session_.currentCourse->courseFolder() : QString();
        view.fileMasks = QStringList{QStringLiteral("*.HTM")};
        view.files = listFiles(view.fileFolder, view.fileMasks);
        // Both message kinds get "left" in field 6 on every show.
        drill->setField(6, QStringLiteral("left"));
        view.messageTitle = drill->field(4);
        // The selection is empty when field 3 names no listed file, for example a web address.
        view.selectedFile = listed(view.files, drill->field(3));
    }
    // l.
    if (kind == QLatin1String("MESSAGE")) {
        view.page = DrillInnerPage::Message;
        view.fileMasks = QStringList{QStringLiteral("*.pic"), QStringLiteral("*.gif"), QStringLiteral("*.bmp")};
        // Message pictures are listed from the program folder, not the course folder.
        view.fileFolder = session_.programFolder();
        view.files = listFiles(view.fileFolder, view.fileMasks);
        drill->setField(6, QStringLiteral("left"));
        view.messageTitle = drill->field(4);
        const QString picture = drill->field(5);
        view.selectedFile = listed(view.files, picture);
        // The images folder is tried only when a picture is named but not found. Folder and list
        // switch only when that folder holds the picture. A picture found in neither folder leaves
        // the program folder's list with nothing selected.
        if (view.selectedFile.isEmpty() && !picture.trimmed().isEmpty()) {
            // Pictures shared by several installations lie in "..\images\".
            const QString images =
                platform::paths::resolve(QDir::cleanPath(session_.programFolder() + QStringLiteral("../images")));
            const QStringList there = listFiles(images, view.fileMasks);
            if (!listed(there, picture).isEmpty()) {
                view.fileFolder = images;
                view.files = there;
                view.selectedFile = listed(there, picture);
            }
        }
    }
    // m.
    if (const AreaFont* font = areaFontOf(kind)) {
        // For example, KEYBROW gets size 20 and width 812, while WORD gets size 16 with the
        // default width.
        view.fontSize = font->size;
        if (font->width)
            view.areaWidth = font->width;
        // Every kind in the table wraps its lines and hides the cursor, whatever its width.
        view.wordWrap = true;
        view.cursorVisible = false;
    }
    // n.
    if (areaFontOf(kind) || isKindOneOf(kind, {"KEYINTRO", "MESSAGE", "HTMLMESSAGE", "NEWKEYS"}, Qt::CaseSensitive))
        showTextSource(view);

    // Minutes are VDuration divided by 60 in whole numbers, so a duration below 60 gives a gauge
    // of 0. For example, 600 characters with VDuration 120: 600/5 = 120, and 120*100/(30*2) = 200.
    view.gauge = sufficiencyPercent(view.text, drill->VDuration / 60);
    view.debugLine = drill->UpdateString();
    // What the page now shows is the drill text that Save All writes back.
    session_.drillText = DrillTextArea{view.text, kind, view.wordWrap};
    return view;
}

// Field 3 decides what the page shows. Generated-material prefixes show an advanced page listing
// the keys after the prefix. Otherwise a "FILE:" prefix, or a kind that stores bare names, leads
// to the file; anything else asks for Make Editable.
void DrillPage::showTextSource(DrillShowView& view)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    const QString source = drill->field(3);
    const QString& kind = view.kind;
    auto advanced = [&view](const QString& text) {
        view.page = DrillInnerPage::Advanced;
        view.advancedText = text;
    };
    // Drops as many characters as the prefix has; the prefix tests ignore case, so
    // "keybuilder:asdf" gives "asdf".
    auto keysAfter = [&source](const char* prefix) { return source.mid(qsizetype(qstrlen(prefix))); };
    if (source.startsWith(QLatin1String("KEYBUILDER:"), Qt::CaseInsensitive))
        return advanced(QStringLiteral("The key material is created dynamically for keys: \r\n")
                        + keysAfter("KEYBUILDER:"));
    if (source.startsWith(QLatin1String("WORDBUILDER:"), Qt::CaseInsensitive))
        return advanced(QStringLiteral("Words for this drill are taken from Review Data for keys: \r\n")
                        + keysAfter("WORDBUILDER:"));
    if (source.startsWith(QLatin1String("TOUCHING:"), Qt::CaseInsensitive))
        return advanced(QStringLiteral("The simple key material is created for keys\r\n") + keysAfter("TOUCHING:"));
    // WORDTRIS, CLOUDS and HTMLMESSAGE keep a bare file name, so for them any field 3 is taken as
    // a name.
    const bool bareName = isKindOneOf(kind, {"WORDTRIS", "CLOUDS", "HTMLMESSAGE"}, Qt::CaseSensitive);
    if (!source.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive) && !bareName)
        return advanced(
            QStringLiteral("This drill does not have an editable text currently, please click Make Editable button."));
    // An HTML page on the web is shown by address: there is no file to open or create.
    if (kind == QLatin1String("HTMLMESSAGE") && source.trimmed().startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return;
    // The prefix is stripped and the name trimmed, so "file: d1.txt" opens "d1.txt".
    openTextFile(view, withoutFilePrefix(source).trimmed());
}

// Opens the named file when it lies in the course folder and exists. Otherwise it gives the drill
// a new file name and either reads that file, when it already exists, or offers to create it.
void DrillPage::openTextFile(DrillShowView& view, const QString& name)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    course_model::TContents* course = session_.currentCourse;
    // A name that leaves the course folder is never opened: it counts as missing.
    const QString path = courseFile(name);
    // On a read error the page still points at the file, with the text readDrillTextFile left
    // (cleared first).
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QString text;
        if (!readDrillTextFile(path, text))
            settings::ShowError(-501, QStringLiteral("File ") + name + QStringLiteral(" read error"));
        view.text = drillTextForArea(text);
        session_.g_EditorFileName = path;
        return;
    }

    const QString folder = course ? course->courseFolder() : QString();
    const QString newName = course_model::NewDrillFileName(*drill, course ? course->VCourseID : QString(), folder);
    const bool bareName = isKindOneOf(view.kind, {"WORDTRIS", "CLOUDS", "HTMLMESSAGE"}, Qt::CaseSensitive);
    // Field 3 gets the new name before it is known whether the file exists or will be created, so
    // answering No still leaves the new name there. Bare-name kinds store the name without
    // "file:".
    drill->setField(3, bareName ? newName : QStringLiteral("file:") + newName);
    const QString newPath = courseFile(newName);
    // In this case g_EditorFileName stays empty, so the page has no file.
    if (newPath.isEmpty()) {
        platform::dialogs().messageBox(QStringLiteral("Text file ") + newName
                                           + QStringLiteral(" lies outside the course folder and is not created."),
                                       QStringLiteral("Drill text"), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return;
    }
    if (QFileInfo(newPath).isFile()) {
        // The drill's own file name was there already (another name was missing).
        QString text;
        if (!readDrillTextFile(newPath, text))
            settings::ShowError(-501, QStringLiteral("File ") + newName + QStringLiteral(" read error"));
        view.text = drillTextForArea(text);
        session_.g_EditorFileName = newPath;
        return;
    }
    const int answer = platform::dialogs().messageBox(
        QStringLiteral("Text file ") + newName + QStringLiteral(" does not exist yet.") + QStringLiteral("\r")
            + QStringLiteral("Do you want to create a file for this drill now?"),
        QStringLiteral("Drill text"), platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    // Yes creates the file holding "Type here". If the answer is No or creation fails, the area
    // stays empty.
    if (answer == platform::mrYes) {
        if (createDrillTextFile(newPath))
            view.text = QStringLiteral("Type here");
        else
            settings::ShowError(-501, QStringLiteral("File ") + newName + QStringLiteral(" write error"));
    }
    // Set either way, so the page treats newPath as its file even when none was created.
    session_.g_EditorFileName = newPath;
}

} // namespace editor_session
