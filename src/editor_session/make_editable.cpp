// Make a drill editable: the drill's inline or generated text becomes a text
// file of its own, which the drill then names in position 3.
//
// A drill that already takes its text from a file, or whose source this
// command cannot turn into text (a pattern, the home row, no text), is left
// alone: writing its source text into a file would replace the material.
#include "editor_session/edit_commands.h"

#include "course_model/contents.h"
#include "course_model/drill_file_name.h"
#include "course_model/drill_text.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_session.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/paths.h"
#include "settings/error_log.h"
#include "toolbox/percent_coding.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

namespace {

constexpr int kKeySequenceAmount = 8;
constexpr int kWordLinesPerKey = 6;

bool hasPrefix(const QString& source, const char* prefix)
{
    return source.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

QString expandedKeys(const QString& keys, const typing_data::TKeyDataExt* layout)
{
    if (keys != QLatin1String("HOMEROW"))
        return keys;
    return layout ? layout->HomeRow : QString();
}

int currentKeyLevel(const course_model::TEventLoader& drill, const typing_data::TUser* user)
{
    if (user)
        return user->KeyLevelGoing();
    return drill.KeyLevel;
}

// A space after every fourth character, so that the sequence reads in groups.
QString inGroupsOfFour(const QString& sequence)
{
    QString grouped;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        grouped += sequence[i];
        if (i % 4 == 3)
            grouped += u' ';
    }
    return grouped;
}

// Drills whose position 3 is no text: a page, the keys of a game, the tests
// offered, the wizard's duration.
bool noTextSource(const QString& kind)
{
    for (const char* k : {"HTMLMESSAGE", "BUBBLES", "ABC", "TEST", "BUILDER"})
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Sources whose text is not the source itself and that this command does not
// generate: they keep working as they are. A bare name of a text file (the
// word file of a game) is a file too.
bool keptAsItIs(const QString& kind, const QString& source)
{
    return noTextSource(kind) || source.isEmpty() || hasPrefix(source, "FILE:") || hasPrefix(source, "PHYSGEN:")
           || hasPrefix(source, "HOMEROW:") || source.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0
           || source.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
           || (!source.contains(u' ') && !course_model::drillFileNameOf(source).isEmpty());
}

} // namespace

bool EditCommands::MakeFileClick()
{
    course_model::TEventLoader* drill = session_.currentDrill;
    course_model::TContents* course = session_.currentCourse;
    if (!drill || !course || session_.selectionKind != nkDrill)
        return false;
    const QString folder = courseFolder();

    const QString source = drill->field(3);
    if (keptAsItIs(drill->EventType, source)) {
        platform::dialogs().messageBox(QStringLiteral("The text of this drill cannot be made editable: ") + source,
                                       QStringLiteral("Make a drill editable"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Information);
        return false;
    }

    // 1. The review data that the generated sources read.
    const QString wizard = platform::paths::resolve(QDir(folder).filePath(course->vWizardName + QStringLiteral(".wzd")));
    if (!QFileInfo::exists(wizard)
        && platform::dialogs().messageBox(EditCommandTexts::askBuildReviewData(), QStringLiteral("Review Wizard Data"),
                                          platform::MsgButtons::YesNo, platform::MsgIcon::Question)
               == platform::mrYes
        && session_.reviewData.BuildReviewData)
        session_.reviewData.BuildReviewData(*course);

    // 2. The text.
    const ReviewDataHooks& reviewData = session_.reviewData;
    const typing_data::CurrentUser& learner = session_.workspace().learner;
    QString text;
    if (hasPrefix(source, "KEYBUILDER:")) {
        const QString keys = source.mid(11);
        const QString sequence = reviewData.GetKeySequence
                                     ? reviewData.GetKeySequence(*course, expandedKeys(keys, learner.keyData.get()), currentKeyLevel(*drill, learner.user.get()),
                                                                 kKeySequenceAmount, true)
                                     : QString();
        if (sequence.isEmpty()) {
            // Without a sequence there is nothing to write, and the drill
            // must keep its generator.
            settings::ShowError(course_model::kDrillTextError,
                                QStringLiteral("Keybuilder: ") + keys + QStringLiteral(" no key sequence available"));
            return false;
        }
        text = inGroupsOfFour(sequence);
    }
    else if (hasPrefix(source, "TOUCHING:")) {
        text = course_model::touchingPattern(expandedKeys(source.mid(9), learner.keyData.get()));
    }
    else if (hasPrefix(source, "WORDBUILDER:")) {
        const QString keys = source.mid(12);
        text = reviewData.GetWords
                   ? reviewData.GetWords(*course, expandedKeys(keys, learner.keyData.get()), currentKeyLevel(*drill, learner.user.get()), kWordLinesPerKey)
                   : QString();
        if (text.isEmpty()) {
            settings::ShowError(course_model::kDrillTextError, QStringLiteral("No words were found for keys: ") + keys
                                                    + QStringLiteral("\rPlease update the Review Data first!"));
            return false;
        }
    }
    else {
        // Inline text is stored percent-encoded; the file holds the
        // material the drill showed.
        text = toolbox::PercentDecode(source);
    }

    // 3. The file, never over one the author has not agreed to replace.
    const QString name = course_model::NewDrillFileName(*drill, course->VCourseID, folder);
    const QString path = platform::paths::resolve(QDir(folder).filePath(name));
    if (QFileInfo::exists(path)
        && platform::dialogs().messageBox(QStringLiteral("The file ") + name
                                              + QStringLiteral(" already exists.\rDo you want to replace it?"),
                                          QStringLiteral("File: ") + name, platform::MsgButtons::YesNo,
                                          platform::MsgIcon::Warning)
               != platform::mrYes)
        return false;
    QString lineText = text;
    lineText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (writeDrillTextFile(path, lineText.split(u'\n')) < 0) {
        settings::ShowError(course_model::kDrillTextError, QStringLiteral("File ") + QDir::toNativeSeparators(path)
                                                + QStringLiteral(" could not be written"));
        return false;
    }

    // 4. The drill names its file, which is now the open text file; the
    // window shows the drill page again, which reads it back.
    const bool bareName = drill->EventType == QLatin1String("WORDTRIS") || drill->EventType == QLatin1String("CLOUDS");
    drill->setField(3, bareName ? name : QStringLiteral("file:") + name);
    drill->DataFileName = name;
    session_.drillText.text = drillTextForArea(text);
    session_.drillText.kind = drill->EventType.toUpper();
    session_.g_EditorFileName = name;
    session_.g_Changed = false;
    markCourseChanged(session_, session_.tree().indexOf(drill));
    return true;
}

} // namespace editor_session
