#pragma once
// Desktop markers: named, reference-counted 16-bit handles, the stand-in for
// the global atoms by which a program marks an application as "not observed".
// Nothing outside the program reads them, so an in-process table serves.
// Names compare without regard to letter case, as atom names do.
#include "platform/program_wide.h"

#include <QHash>
#include <QString>

namespace platform {

class DesktopMarkers {
public:
    static constexpr quint16 kFirstHandle = 0xC000;
    static constexpr int kMaxNameLength = 255;

    // The handle of an existing marker of that name, else 0.
    quint16 find(const QString& name) const;
    // Adds a marker (or one more reference to an existing one) and returns its
    // handle; 0 for an empty or too long name, or when the table is full.
    quint16 add(const QString& name);
    // Drops one reference; the marker disappears with its last one. False for
    // an unknown handle.
    bool remove(quint16 handle);
    int count() const { return int(byHandle_.size()); }

private:
    struct Marker {
        QString name;
        int references = 0;
    };
    static QString key(const QString& name) { return name.toCaseFolded(); }

    QHash<quint16, Marker> byHandle_;
    QHash<QString, quint16> byName_;
    quint16 next_ = kFirstHandle;
};

// The program-wide table. Never null; tests install their own.
DesktopMarkers& desktopMarkers();
// Installs another table (nullptr restores the built-in one); returns the previous one.
DesktopMarkers* setDesktopMarkers(DesktopMarkers* markers);
ProgramWide<DesktopMarkers>& desktopMarkersHolder();

using ScopedDesktopMarkers = ScopedReplacement<DesktopMarkers, desktopMarkersHolder>;

} // namespace platform
