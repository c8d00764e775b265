// The drill page's handlers that depend on the drill's kind: changing the
// kind, typed text, message pages, repeat counts and the key introduction.
#include "editor_session/drill_page.h"

#include "course_model/contents.h"
#include "course_model/drill_file_name.h"
#include "course_model/drill_kinds.h"
#include "course_model/event_loader.h"
#include "editor_session/drill_key_filter.h"
#include "editor_session/drill_text_file.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_session.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/codepage.h"
#include "settings/error_log.h"
#include "toolbox/percent_coding.h"
#include "toolbox/sounds.h"

#include <QFileInfo>

namespace editor_session {

namespace {

using course_model::isKindOneOf;

// Shows an OK-only error box with the text from DrillPage::dataCorruption(). Handlers call it when
// the drill has fewer fields than they are about to write.
void showDataCorruption()
{
    platform::dialogs().messageBox(DrillPage::dataCorruption(), QString(), platform::MsgButtons::Ok,
                                   platform::MsgIcon::Error);
}

// The refused-key sound; played without waiting, and only while sounds work.
void playRefusedKeySound(toolbox::SoundState& state)
{
    // Once a play has failed, SoundFailed stays set, so no later refusal tries again while the
    // flag is set.
    if (!state.SoundsOn || state.SoundFailed)
        return;
    static toolbox::SilentSoundSink silent;
    // A state without its own sink uses the function-local static SilentSoundSink, so `sink` is
    // never null.
    toolbox::SoundSink* sink = state.sink ? state.sink : &silent;
    if (!sink->play(QStringLiteral("ding.wav")))
        state.SoundFailed = true;
}

// Every byte of the keys in the system code page that is not a digit or an
// ASCII letter as "%XX", so that any key survives the field splitter.
QString encodedKeys(const QString& keys)
{
    // The keys are turned into system code page bytes and then percent-encoded, keeping only
    // alphanumerics. For example, a space becomes "%20" and the Enter key "\r" becomes "%0D". The
    // result is plain ASCII, so fromLatin1 reads it back byte for byte.
    return QString::fromLatin1(
        toolbox::PercentEncode(platform::codePage().encode(keys), toolbox::PercentSafeAlphanumeric()));
}

} // namespace

// Switches the current drill to the kind at `index` in the editor's kind list and rewrites the
// fields that the new kind reads. An index outside the list, or no current drill, changes nothing.
// The numbered steps must run in order because later steps test what earlier ones wrote.
void DrillPage::DrillTypeChange(int index)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    const auto kinds = course_model::editorDrillKinds();
    if (!drill || index < 0 || size_t(index) >= kinds.size())
        return;
    // 1.
    markCourseChanged(session_);
    const QString oldKind = drill->EventType;
    // ABC, BUBBLES and TEST keep no text file name in field 3 (ShowDrill writes "none" or
    // "ASK:*.EXM" there). The flag must be taken before EventType is overwritten, because step 4
    // uses it to give the drill a fresh file name.
    const bool oldHadNoFile = isKindOneOf(oldKind, {"ABC", "BUBBLES", "TEST"});
    // WORDTRIS and CLOUDS store a bare file name in field 3. When the drill leaves those kinds,
    // the name gets the "file:" prefix, so "w1.txt" becomes "file:w1.txt". A field that already
    // holds a colon, such as "KEYBUILDER:asdf", is left alone.
    if (isKindOneOf(oldKind, {"WORDTRIS", "CLOUDS"}) && !drill->field(3).contains(u':'))
        drill->setField(3, QStringLiteral("file:") + drill->field(3));
    // 2.
    const QString kind = QString::fromLatin1(kinds[size_t(index)].kind);
    drill->EventType = kind;
    // 3.
    if (isKindOneOf(kind, {"WORDTRIS", "CLOUDS"}))
        drill->setField(4, QStringLiteral("false"));
    // Field 4 gets a starting value for each group of kinds. A kind outside these groups, MESSAGE
    // and KEYINTRO keeps whatever the old kind left in field 4.
    if (isKindOneOf(kind, {"NEWKEYS", "WORD"}))
        drill->setField(4, QStringLiteral("SPACE"));
    if (isKindOneOf(kind, {"EASYEXAM", "EXAM2", "EXAM", "TEXT", "SENTENCE", "PARAGRAPH", "KEYBSENTENCE", "KEYBPARAGRAPH",
                       "KEYBROW"}))
        drill->setField(4, QStringLiteral("true"));
    // Removing field 7 would move the goals of positions 10 to 15 down one
    // place; the exam's rhythm minimum is reset where it stands instead.
    if (isKindOneOf(kind, {"EASYEXAM", "EXAM", "EXAM2"}) && drill->RowList.size() > 7)
        drill->setField(7, QStringLiteral("0"));
    // 4.
    if (oldHadNoFile) {
        const course_model::TContents* course = session_.currentCourse;
        // Without a current course, the name is built from an empty course ID and folder. The
        // "file:" prefix added here is removed again by step 5 for WORDTRIS and CLOUDS, so
        // ABC→CLOUDS ends with a bare name.
        drill->setField(3, QStringLiteral("file:")
                               + course_model::NewDrillFileName(*drill, course ? course->VCourseID : QString(),
                                                                course ? course->courseFolder() : QString()));
    }
    // 5.
    if (isKindOneOf(kind, {"WORDTRIS", "CLOUDS"}) && drill->field(3).startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        drill->setField(3, drill->field(3).mid(5));
    // 6.
    if (kind == QLatin1String("MESSAGE")) {
        // A new MESSAGE drill starts with a placeholder heading. ShowDrill also writes "left" into
        // field 6 each time a message drill is shown.
        drill->setField(4, QStringLiteral("Heading here"));
        drill->setField(6, QStringLiteral("left"));
    }
    if (kind == QLatin1String("KEYINTRO")) {
        // "newkeys" is its own percent encoding, so ShowDrill decodes it back and selects the
        // NewKeys option.
        drill->setField(4, QStringLiteral("newkeys"));
        drill->setField(6, QString());
    }
    // 7. (the page is shown again by the caller)
    drillChanged();
}

// The text only needs to be in step with the area and flagged as differing from its file. The
// course is not marked changed, because the text lives in its own file.
void DrillPage::EditAreaChange(const QString& text)
{
    session_.drillText.text = text;
    session_.g_Changed = true;
}

QString DrillPage::drillText() const { return session_.drillText.text; }

bool DrillPage::canUpdateReviewData() const
{
    // Review data can be built only when a course is open and a BuildReviewData callable is set;
    // the cast tests the callable.
    return session_.currentCourse && static_cast<bool>(session_.reviewData.BuildReviewData);
}

bool DrillPage::UpdateReviewData()
{
    if (!canUpdateReviewData())
        return false;
    return session_.reviewData.BuildReviewData(*session_.currentCourse);
}

// g_Changed is set for every key. Filtering applies only to kinds that filter typed keys, and only
// once studied keys are known. Otherwise the typed text passes unchanged and `refused` is false.
TypedKeyOutcome DrillPage::EditAreaKeyPress(const QString& typed)
{
    session_.g_Changed = true;
    TypedKeyOutcome out{typed, false};
    const course_model::TEventLoader* drill = session_.currentDrill;
    if (!drill || !filtersTypedKeys(drill->EventType) || session_.G_thekeys.isEmpty())
        return out;
    // The allowed characters are the studied keys followed by the new keys. For example, with
    // "asdf" and "jk", typing "ajx" keeps "aj" and reports a refusal.
    const FilteredText filtered = filterTypedText(typed, session_.G_thekeys + session_.G_newkeys);
    out.text = filtered.text;
    out.refused = filtered.refused;
    // The sound plays once per call, however many characters were refused.
    if (out.refused)
        playRefusedKeySound(session_.workspace().sounds);
    return out;
}

void DrillPage::MessageTitleChange(const QString& title)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    if (!drill)
        return;
    // Field 4 needs at least five rows. With fewer, the author is told and nothing is written.
    if (drill->RowList.size() < 5) {
        showDataCorruption();
        return;
    }
    drill->setField(4, title);
    markCourseChanged(session_);
}

// Returns new text for the editing area only when an HTMLMESSAGE page is chosen. For MESSAGE, the
// name becomes the picture in field 5 and an empty string comes back, as it does for any other
// kind or an empty name.
QString DrillPage::messagepictureChange(const QString& name)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    if (!drill || name.isEmpty())
        return {};
    // Kinds are compared ignoring case here.
    if (drill->EventType.compare(QLatin1String("MESSAGE"), Qt::CaseInsensitive) == 0) {
        if (drill->RowList.size() < 6) {
            showDataCorruption();
            return {};
        }
        drill->setField(5, name);
        markCourseChanged(session_);
        return {};
    }
    if (drill->EventType.compare(QLatin1String("HTMLMESSAGE"), Qt::CaseInsensitive) != 0)
        return {};
    const QString path = courseFile(name);
    // An empty path means there is no course or courseFilePath refused the name; then nothing
    // changes.
    if (path.isEmpty())
        return {};
    drill->setField(3, name);
    markCourseChanged(session_);
    QString text;
    // A read failure is reported, but the page still switches to the file, with the text that
    // readDrillTextFile left (it clears the text first).
    if (!readDrillTextFile(path, text))
        settings::ShowError(-501, QStringLiteral("File ") + name + QStringLiteral(" read error"));
    session_.g_EditorFileName = path;
    // The page's text is now the file's: that is what a later save writes.
    session_.drillText.text = drillTextForArea(text);
    // The area now holds exactly the file's text, so it is marked as not differing from the file.
    session_.g_Changed = false;
    return session_.drillText.text;
}

void DrillPage::newkeysRep1Change(const QString& text)
{
    if (!session_.currentDrill)
        return;
    bool ok = false;
    // When the text is not a whole number, "0" is stored: "12" stores "12" and "abc" stores "0".
    const int n = parseWholeNumber(text, &ok);
    session_.currentDrill->setField(5, QString::number(ok ? n : 0));
    markCourseChanged(session_);
}

void DrillPage::newkeysRep2Change(const QString& text)
{
    if (!session_.currentDrill)
        return;
    bool ok = false;
    // Same rule as above, for field 6, which ShowDrill shows as the maximum repeat count.
    const int n = parseWholeNumber(text, &ok);
    session_.currentDrill->setField(6, QString::number(ok ? n : 0));
    markCourseChanged(session_);
}

void DrillPage::IntroNewKeysClick(IntroKeys keys, const QString& customKeys)
{
    if (!session_.currentDrill)
        return;
    QString shown;
    switch (keys) {
    case IntroKeys::Enter:
        shown = QStringLiteral("\r");
        break;
    case IntroKeys::Space:
        shown = QStringLiteral(" ");
        break;
    case IntroKeys::NewKeys:
        shown = QStringLiteral("newkeys");
        break;
    case IntroKeys::Other:
        shown = customKeys;
        break;
    }
    // Whatever is chosen is stored encoded in field 4. Enter is stored as "%0D", which ShowDrill
    // decodes back to "\r". Custom keys may hold any character, including separators.
    session_.currentDrill->setField(4, encodedKeys(shown));
    markCourseChanged(session_);
}

void DrillPage::IntroPressClick(bool press)
{
    if (!session_.currentDrill)
        return;
    // ShowDrill treats only the exact word "PRESS" as press; anything else shows as SHOW.
    session_.currentDrill->setField(5, press ? QStringLiteral("PRESS") : QStringLiteral("SHOW"));
    markCourseChanged(session_);
}

} // namespace editor_session
