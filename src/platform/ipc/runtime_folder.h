#pragma once
// The private folder where our processes meet: message sockets and the lock
// files of named mutexes live there.
//
// It is "$XDG_RUNTIME_DIR/korvala" when XDG_RUNTIME_DIR names an absolute
// folder of this user. Without one it is "korvala" in the user's own cache
// folder ($XDG_CACHE_HOME when absolute, else ~/.cache): a folder under /tmp
// could be taken first by another local user, which would lock us out.
//
// The folder is created with mode 0700; an existing one must be a real
// folder (not a link) owned by this user. Inside XDG_RUNTIME_DIR, which
// nobody else can enter, a wider mode is narrowed to 0700; in the cache
// folder a wider mode is refused, because others may already have placed
// files in it.
#include <QString>

namespace platform::ipc {

// The folder without a trailing "/"; empty, with a reason in `error`, when no
// private folder can be had.
QString privateRuntimeFolder(QString* error = nullptr);

// Whether `name` can name a mutex or an endpoint: 1 to 64 of A-Z a-z 0-9 . _ -
// and not starting with ".".
bool isValidObjectName(const QString& name);

} // namespace platform::ipc
