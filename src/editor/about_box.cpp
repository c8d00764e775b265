/*
 * Builds the modal About dialog. The application icon sits at the top left. Beside it is a column
 * with the program name in a bold, enlarged font, the session's version line and a wrapped
 * description. Below them is an OK button that accepts the dialog.
 */
#include "editor/about_box.h"

#include "editor_session/editor_session.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace editor {

QString TAboutBox::description()
{
    return QStringLiteral("Writes and checks the courses, lessons and drills of the Korvala typing tutor.");
}

TAboutBox::TAboutBox(const QString& programName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    // The program's own icon, as the desktop shows it; none before one is set.
    const QIcon icon = windowIcon();
    // Without an icon the picture label stays empty, and the text column, stretched at 1, still
    // takes the rest of the row.
    if (!icon.isNull())
        picture->setPixmap(icon.pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    auto* name = new QLabel(programName, this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont font = name->font();
    font.setBold(true);
    // Three points above the label's own size: a 9-point font becomes 12-point.
    font.setPointSize(font.pointSize() + 3);
    name->setFont(font);
    auto* version = new QLabel(editor_session::EditorVersion::versionLine(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* what = new QLabel(description(), this);
    what->setObjectName(QStringLiteral("ProductDescription"));
    what->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(6);
    texts->addWidget(what);
    // The stretch keeps name, version and description at the top, level with the top-aligned icon,
    // when the dialog is taller than its texts.
    texts->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

} // namespace editor
