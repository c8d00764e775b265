#pragma once
// Starting a program when the user logs on: the counterpart of a value under
// the current user's Windows Run key is an XDG autostart entry
// "$XDG_CONFIG_HOME/autostart/<name>.desktop" (~/.config when unset).
#include <QString>
#include <QStringList>

namespace platform::autostart {

// The entry file that stands for the Run-key value `name`.
QString entryPath(const QString& name);
// Writes (or replaces) the entry so that `program` starts with `arguments`.
// False when the name is unusable or the file could not be written.
bool set(const QString& name, const QString& program, const QStringList& arguments = {});
// Deletes the entry; true when it is gone (also when it never existed).
bool remove(const QString& name);
bool isSet(const QString& name);
// The Exec line value for a program and its arguments, quoted as desktop
// entries require.
QString execLine(const QString& program, const QStringList& arguments);

} // namespace platform::autostart
