#pragma once
// Rewriting a settings file in place without ever leaving it half-written.
//
// A settings file is rewritten through the handle that holds its sharing lock
// (other processes rely on that lock), so it cannot be replaced by a rename.
// Instead the new content is first written, with a trailer that proves it
// complete, to a recovery copy "<name>.tmp~" beside the file and synced to
// disk. Only then is the file itself overwritten from offset 0, synced,
// truncated to the new length and synced again; finally the recovery copy is
// removed. If the write fails or the process dies half-way, the complete
// recovery copy is still there, and the next opening of the file finishes the
// rewrite from it (a writer restores the file, a reader reads the copy). A
// recovery copy without a valid trailer was itself interrupted, which means
// the file was never touched; it is simply discarded. Where the folder does
// not allow creating the copy, the file is still written whole before its old
// tail is cut off.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {
class SharedFile;
}

namespace settings {

// The steps of a rewrite, so that tests can make one of them fail.
enum class RewriteStep { RecoveryCopy, InPlaceWrite, Truncate };
// Returns true when the step is to fail as an I/O error would. A failing
// InPlaceWrite has written only the first half of the content, like a torn
// write; a failing Truncate has written everything but not shortened the file.
using RewriteFault = std::function<bool(RewriteStep)>;

QString recoveryCopyPath(const QString& path);

// Replaces the content of `file` (open with write access) by `content`.
// On failure `error` says what went wrong and the recovery copy, when it was
// completed, stays in place for the next opening.
bool rewriteInPlace(platform::SharedFile& file, const QByteArray& content, QString* error,
                    const RewriteFault& fault = {});

enum class RecoveryState {
    None,      // no recovery copy
    Busy,      // another open object is saving this file right now
    Stale,     // an incomplete copy: the file itself was not touched
    Complete,  // a finished copy: the file may be half-written
};

struct Recovery {
    RecoveryState state = RecoveryState::None;
    QByteArray content;  // the new content, for Complete
};

// Looks at the recovery copy of `path` without changing anything.
Recovery readRecoveryCopy(const QString& path);

// For a file just opened with write access: finishes an interrupted rewrite
// from a complete recovery copy and removes the copy, or removes a stale one.
// False (with `error`) when the file could not be restored.
bool finishInterruptedRewrite(platform::SharedFile& file, QString* error);

} // namespace settings
