#pragma once
// TFormView: the base of every page the book window shows. A view borrows
// the controls of its holder form while it is loaded and runs modally in
// its own event loop until a close result is set. It is made for the book
// window it shows in and the workspace whose learner, texts, settings and
// sounds it uses.
#include "toolbox/language.h"

#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace workspace {
class Workspace;
}

namespace drill_engine {

class TBookFormEx;
class TFormView;

using TSimpleCloseEvent = std::function<void(bool& ACancel)>;
using TNotifyEvent = std::function<void(TFormView* sender)>;

class TFormView {
public:
    TFormView(TBookFormEx& book, workspace::Workspace& workspace);
    virtual ~TFormView();
    TFormView(const TFormView&) = delete;
    TFormView& operator=(const TFormView&) = delete;

    virtual bool SkipShow() { return false; }
    virtual void Load() {}
    virtual void AfterLoad() { Loaded = true; }
    virtual void KeyPressed(QObject* Sender, QChar& Key);
    virtual void KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyReleased(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual int ShowModal();
    virtual bool Show();
    virtual void Close(bool& ACancel);
    virtual void Unload();

    bool IsLoaded() const { return Loaded; }
    int CloseResult() const { return VCloseResult; }
    // Any result other than 0 ends the modal loop.
    void SetCloseResult(int value);
    void SetExitModal(bool value);
    TSimpleCloseEvent OnCloseQuery;
    TNotifyEvent OnClose;

    // The book window the view shows in; null once it is gone.
    TBookFormEx* book() const;
    workspace::Workspace& workspace() const { return workspace_; }
    // The workspace's language texts as the page shows them: a text no
    // language file defines leaves its caption empty.
    toolbox::DefinedTexts shownTexts() const;

    // Set while the application quits: modal loops end and views close
    // without asking.
    static bool applicationTerminating();
    static void setApplicationTerminating(bool terminating);

    QWidget* VDestForm = nullptr;
    bool Loaded = false;
    bool Active = false;
    bool Modal = false;
    bool ExitModal = false;
    bool ReviewRequest = false;
    bool StatRequest = false;
    QString Name;

protected:
    int VCloseResult = 0;

private:
    // Closes without the close query (quitting, destroying).
    void forceClose();

    QPointer<TBookFormEx> book_;
    workspace::Workspace& workspace_;
};

} // namespace drill_engine
