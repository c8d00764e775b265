#pragma once
// The book window as the editor's preview shows it: titled "Editor
// Preview", one menu item "Preview", the logo the policy names, on top of
// other windows; and never two previews at once.
#include <QString>

namespace workspace {
class Workspace;
}

namespace drill_engine {

class TBookFormEx;

struct PreviewTexts {
    static QString windowTitle() { return QStringLiteral("Editor Preview"); }
    static QString menuItem() { return QStringLiteral("Preview"); }
    static QString alreadyRunning() { return QStringLiteral("Please close the current preview first"); }
    static QString caption() { return QStringLiteral("Preview"); }
};

// Sets the book up for a preview. `logoFile` is the policy setting
// "MenuLogoFile" (empty: no logo).
void applyEditorPreviewSettings(TBookFormEx& book, const QString& logoFile);

// Held for the time a preview runs. A second one while the first lives
// says so in a message box (the workspace's), brings the running preview's
// book window to the front and reports that it may not run.
class PreviewGuard {
public:
    explicit PreviewGuard(workspace::Workspace& workspace);
    ~PreviewGuard();
    PreviewGuard(const PreviewGuard&) = delete;
    PreviewGuard& operator=(const PreviewGuard&) = delete;

    bool mayRun() const { return owner_; }
    // The book window the preview shows in, once it is made.
    void setBook(TBookFormEx& book);
    static bool running();

private:
    bool owner_ = false;
};

} // namespace drill_engine
