#pragma once
// TNewKeysForm1: the "Introduced Keys" dialog of the exercise page's
// new-keys commands. Made once and reused, so its layout choice stays from
// one use to the next.
#include "editor_session/new_keys_commands.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace editor {

class TNewKeysForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TNewKeysForm1(QWidget* parent = nullptr);

    // Shows the dialog modally with `entry`; false for Cancel, else `entry`
    // holds the choice. The commands' askKeys.
    bool ask(editor_session::NewKeysEntry& entry);

    // The line key of the chosen layout.
    QString prefix() const { return prefix_; }
    void LayoutComboChange(int index);

    QLineEdit* Edit1 = nullptr;
    QComboBox* LayoutCombo = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    static QString hint()
    {
        return QStringLiteral("Please enter the keys to be teached in this exercise. There can be one or more keys "
                              "(or Capital keys), however usually the key pairs are used. You can also choose whether "
                              "keys are studied with all keyboards. ");
    }
    static QString saveNote() { return QStringLiteral("Note: Pressing OK causes a whole course to be saved!"); }

protected:
    // FormActivate: the keys field takes the focus whenever the dialog comes up.
    void showEvent(QShowEvent* event) override;

private:
    QString prefix_ = QStringLiteral("new keys");
};

} // namespace editor
