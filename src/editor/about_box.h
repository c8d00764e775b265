#pragma once
// TAboutBox: the program name and its version line.
#include <QDialog>

namespace editor {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QString& programName, QWidget* parent = nullptr);
};

} // namespace editor
