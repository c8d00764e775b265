#include "key_source_factory.h"

#include "scripted_key_source.h"
#include "xinput2_key_source.h"
#include "xrecord_key_source.h"

namespace platform::capture {

std::unique_ptr<KeySource> makeDesktopKeySource(QString* message, const QByteArray& displayName,
                                                KeyboardLayoutService* layouts)
{
    const QByteArray display = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
    if (display.isEmpty()) {
        if (message)
            *message = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                ? QStringLiteral("Keystrokes cannot be observed: the desktop runs without an X display (Wayland only).")
                : QStringLiteral("Keystrokes cannot be observed: there is no X display (DISPLAY is not set).");
        return nullptr;
    }
    QString whyNotXInput2;
    if (XInput2KeySource::available(display, &whyNotXInput2))
        return std::make_unique<XInput2KeySource>(display, layouts);
    QString whyNotRecord;
    if (XRecordKeySource::available(display, &whyNotRecord))
        return std::make_unique<XRecordKeySource>(display, layouts);
    if (message)
        *message = QStringLiteral("Keystrokes cannot be observed on the X display \"%1\": %2 %3")
                       .arg(QString::fromLocal8Bit(display), whyNotXInput2, whyNotRecord);
    return nullptr;
}

std::unique_ptr<KeySource> makeKeySource(QString* message, KeyboardLayoutService* layouts)
{
    const QString script = qEnvironmentVariable("KORVALA_KEY_SCRIPT");
    if (script.isEmpty())
        return makeDesktopKeySource(message, {}, layouts);
    auto source = std::make_unique<ScriptedKeySource>(layouts);
    if (!source->loadFile(script)) {
        if (message)
            *message = source->errorString();
        return nullptr;
    }
    return source;
}

} // namespace platform::capture
