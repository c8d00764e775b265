#pragma once
// The drill page's advanced/external page: what the editor says about a
// drill whose material it cannot edit as text.
#include "editor_session/drill_page.h"

#include <QWidget>

class QLabel;

namespace editor {

class DrillAdvancedPage : public QWidget {
    Q_OBJECT
public:
    explicit DrillAdvancedPage(QWidget* parent = nullptr);
    void fill(const editor_session::DrillShowView& view);

private:
    QLabel* text_ = nullptr;
};

} // namespace editor
