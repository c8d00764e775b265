#pragma once
// A keyboard layout service with a small table of keys filled by the test,
// an active layout that is just a name, and a recorded Caps Lock.
#include "platform/keyboard/keyboard_layout_service.h"

#include <QHash>

namespace platform {

class FakeLayoutService : public KeyboardLayoutService {
public:
    // Starts with the whole identifier table installed and "us" active.
    FakeLayoutService();

    // What `scanCode` gives in `layoutName` with Shift and AltGr as given;
    // Caps Lock and Ctrl are worked out the way the real service does them.
    void setKey(const QString& layoutName, int scanCode, bool shift, bool altGr, const KeyTranslation& result);
    // Convenience for the common case: plain and shifted character, one virtual key.
    void setKey(const QString& layoutName, int scanCode, int virtualKey, const QString& plain, const QString& shifted);
    void setInstalledLayouts(const QList<LayoutEntry>& layouts) { installed_ = layouts; }
    void setActiveLayoutName(const QString& name) { active_ = name; }

    QList<LayoutEntry> installedLayouts() const override { return installed_; }
    QString activeLayoutName() override { return active_; }
    bool activateLayout(const QString& windowsId) override;
    KeyTranslation translate(int scanCode, const KeyState& state) override;
    KeyTranslation translateIn(const QString& layoutName, int scanCode, const KeyState& state) override;
    bool capsLockOn() override { return capsLock_; }
    void setCapsLock(bool on) override { capsLock_ = on; }

private:
    static QString keyOf(const QString& layoutName, int scanCode, bool shift, bool altGr);

    QHash<QString, KeyTranslation> keys_;
    QList<LayoutEntry> installed_;
    QString active_ = QStringLiteral("us");
    bool capsLock_ = false;
};

} // namespace platform
