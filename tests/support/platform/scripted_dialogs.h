#pragma once
// Message boxes and file dialogs answered from queues (the default answer
// when a queue is empty), with everything shown recorded.
#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { Message, OpenFile, SaveFile, Folder } kind;
        QString text;     // message text (after line-break conversion) or dialog caption
        QString caption;
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        QString defaultName;   // the name a file dialog proposed
    };

    void pushAnswer(int answer) { answers_.enqueue(answer); }
    void pushFileName(const QString& name) { fileNames_.enqueue(name); }
    const QList<Shown>& shown() const { return shown_; }
    QStringList messages() const;
    void clear() { shown_.clear(); }

    int messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString folderName(const FileDialogRequest& request) override;

private:
    QString nextFileName(Shown::Kind kind, const FileDialogRequest& request);
    QQueue<int> answers_;
    QQueue<QString> fileNames_;
    QList<Shown> shown_;
};

} // namespace platform
