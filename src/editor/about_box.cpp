#include "editor/about_box.h"

#include "editor_session/editor_session.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace editor {

TAboutBox::TAboutBox(const QString& programName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(programName, this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont font = name->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    name->setFont(font);
    auto* version = new QLabel(editor_session::EditorVersion::versionLine(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(buttons);
}

} // namespace editor
