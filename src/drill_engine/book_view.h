#pragma once
// TCustomBookView: a view that uses the book window's buttons, title and
// menu, and answers Space, Enter and Esc.
#include "drill_engine/book_form.h"
#include "drill_engine/form_view.h"

#include <QList>
#include <QMetaObject>
#include <QPixmap>

namespace drill_engine {

class TCustomBookView : public TFormView {
public:
    TCustomBookView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TCustomBookView() override;

    void Load() override;
    void AfterLoad() override;
    void Unload() override;
    virtual void ButtonClick(QObject* Sender);
    virtual void ShortCut(KeyMessage& Msg, bool& Handled);
    // ButtonClick that also takes "StartBtn" for 1.
    void GenericButtonClick(QObject* Sender);

    void NoButtons();
    bool ShowCancel() const { return VShowCancel; }
    void SetShowCancel(bool show);
    bool ShowOK() const { return VShowOK; }
    void SetShowOK(bool show);
    bool ShowPicture() const { return VShowPicture; }
    void SetShowPicture(bool show);

    // The optional book picture ("bookimg.pic" in the working folder, read
    // once at program start); without it ShowPicture has no effect.
    static void setBookPicture(const QPixmap& picture);
    static bool hasBookPicture();

    bool VShowCancel = true;
    bool VShowOK = false;
    bool VShowPicture = true;
    bool VShowMenu = false;
    TBookButtonSet Buttons = 0;
    bool HandleEnter = true;
    bool HandleSpace = false;
    bool MenuVisible = true;

protected:
    // Connects a holder control's click to ButtonClick until the view unloads.
    void routeClick(QAbstractButton* button);
    void routeGenericClick(QAbstractButton* button);
    // Keeps a connection that ends with the view or its next unload.
    void keepRouting(const QMetaObject::Connection& connection) { connections_.append(connection); }

private:
    void clearRouting();
    QList<QMetaObject::Connection> connections_;
};

} // namespace drill_engine
