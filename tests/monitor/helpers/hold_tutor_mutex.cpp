// korvala_hold_tutor_mutex
// Holds the tutor's mutex "KV2004Mutex" the way the running tutor does:
// prints "held" (or "exists" / "failed") and keeps it until standard input
// closes.
#include "platform/ipc/named_mutex.h"

#include <cstdio>

int main()
{
    platform::ipc::LockFileMutexes mutexes;
    QString error;
    const auto outcome = mutexes.create(QStringLiteral("KV2004Mutex"), &error);
    using Outcome = platform::ipc::NamedMutexes::Outcome;
    std::printf("%s\n", outcome == Outcome::Created ? "held" : outcome == Outcome::AlreadyExists ? "exists" : "failed");
    std::fflush(stdout);
    if (outcome != Outcome::Created)
        return 1;
    while (std::getchar() != EOF) {
    }
    return 0;
}
