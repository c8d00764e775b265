#pragma once
// The exercise page's new-keys commands without their widgets: Add Keys,
// Edit and Remove change the selected exercise's and its lesson's "new keys"
// lines, then write the course and read it back, because only the course
// reader works out key levels, inheritance and where the lines stand. The
// tree is then re-pointed, position by position, to the objects read back.
//
// The "Introduced Keys" dialog is reached through askKeys, so that the
// commands run (and are tested) without a window.
#include <QModelIndex>
#include <QString>
#include <functional>
#include <optional>

namespace course_model {
class TContents;
}

namespace editor_session {

class EditorSession;

struct NewKeysTexts {
    static QString duplicate() { return QStringLiteral("This entry does already exist, duplicates cannot be added."); }
    static QString selectRowFirst() { return QStringLiteral("Select one of the New keys rows first"); }
    static QString confirmRemove()
    {
        return QStringLiteral("Are you sure you do not want to teach these letters on this exercise?\r"
                              "Notice: You should remove these letters from the text drills if any");
    }
    static QString removeCaption() { return QStringLiteral("Delete keys: "); }
    static QString lessonsOrDrillsMoved() { return QStringLiteral("Internal error #3432"); }
    static QString exercisesMoved() { return QStringLiteral("Internal error #2432"); }
    static QString notWritten(const QString& path);
    static QString notRead(const QString& path);
};

// What the dialog shows and gives back: the chosen layout (index of the
// layout list) and the keys as typed.
struct NewKeysEntry {
    int layoutIndex = 0;
    QString text;
};

class NewKeysCommands {
public:
    explicit NewKeysCommands(EditorSession& session) : session_(session) {}

    // Shows the dialog with `entry`; false for Cancel, else `entry` holds the
    // author's choice. Either way `entry.layoutIndex` is the layout the list
    // shows as it closes. Unset: every dialog is cancelled.
    std::function<bool(NewKeysEntry& entry)> askKeys;
    // The dialog's layout choice, kept between uses.
    int layoutIndex() const { return layoutIndex_; }

    enum class Outcome {
        Nothing,      // cancelled, empty entry, nothing selected
        Refused,      // a message explained why
        Saved,        // written and read back, the tree re-pointed
        SaveFailed,   // the change stays in memory only, the course marked changed
    };

    Outcome AddNewkeysClick();
    // `item` is the selected list item's text; empty: no item selected.
    Outcome EditNewkeysClick(const QString& item);
    Outcome RemoveNewkeysClick(const QString& item);

    // Puts `fresh` in the place of the course shown at `courseNode` (whose
    // object is still alive): the preview course is dropped and every node
    // re-pointed. False when the shapes differ; the error box has been shown
    // and the course's subtree rebuilt from `fresh`.
    bool UpdateContentsPointers(course_model::TContents& fresh, const QModelIndex& courseNode);

private:
    bool ask(NewKeysEntry& entry);
    // Asks for the keys and builds their line into `line`. Nothing when the
    // author cancels or gives no keys; Refused, after the error box, when the
    // exercise already holds the line; no outcome when the line may be added.
    std::optional<Outcome> askLine(const QStringList& held, NewKeysEntry& entry, QString& line);
    Outcome saveAndReread();

    EditorSession& session_;
    int layoutIndex_ = 0;
};

} // namespace editor_session
