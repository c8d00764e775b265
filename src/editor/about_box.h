#pragma once
// TAboutBox: the program's picture, name, version line and what it is for.
#include <QDialog>

namespace editor {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QString& programName, QWidget* parent = nullptr);

    // The line under the name.
    static QString description();
};

} // namespace editor
