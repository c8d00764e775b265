// korvala_hold_named_mutex NAME
// Takes the named mutex NAME, prints "held" (or "exists" / "failed") on
// standard output, and keeps it until standard input closes.
#include "platform/ipc/named_mutex.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvala_hold_named_mutex NAME\n");
        return 2;
    }
    platform::ipc::LockFileMutexes mutexes;
    const auto outcome = mutexes.create(QString::fromLocal8Bit(argv[1]));
    using Outcome = platform::ipc::NamedMutexes::Outcome;
    std::printf("%s\n", outcome == Outcome::Created ? "held" : outcome == Outcome::AlreadyExists ? "exists" : "failed");
    std::fflush(stdout);
    if (outcome != Outcome::Created)
        return 1;
    while (std::getchar() != EOF) {
    }
    return 0;
}
