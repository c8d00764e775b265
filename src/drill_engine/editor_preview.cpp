#include "drill_engine/editor_preview.h"

#include "drill_engine/book_form.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace drill_engine {

namespace {

bool& previewRunning()
{
    static bool running = false;
    return running;
}

} // namespace

void applyEditorPreviewSettings(TBookFormEx& book, const QString& logoFile)
{
    book.setWindowTitle(PreviewTexts::windowTitle());
    book.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    book.AddMenuItem(QStringLiteral("Preview"), PreviewTexts::menuItem());
    QPixmap logo;
    if (!logoFile.isEmpty() && logo.load(logoFile)) {
        book.MenuLogo->setPicture(logo);
        book.MenuLogo->resize(logo.size().boundedTo(QSize(171, 100)));
    }
    book.NextBtn->setEnabled(true);
    book.NextBtn->show();
}

PreviewGuard::PreviewGuard()
{
    if (previewRunning()) {
        platform::dialogs().messageBox(PreviewTexts::alreadyRunning(), PreviewTexts::caption(),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return;
    }
    previewRunning() = true;
    owner_ = true;
}

PreviewGuard::~PreviewGuard()
{
    if (owner_)
        previewRunning() = false;
}

bool PreviewGuard::running()
{
    return previewRunning();
}

} // namespace drill_engine
