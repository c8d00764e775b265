#pragma once
// What every fuzz target shares: the bytes it is given as a file where the
// reader under test takes a path, and a quiet set of program services, so
// that a message box a damaged file raises costs nothing and blocks nothing.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Sets up the process once (a core application, quiet message boxes, a
// private temporary folder that also takes the error log); later calls do
// nothing.
void prepareProcess();

// The private temporary folder of this process, without a trailing "/".
QString scratchFolder();

// Writes the input to `fileName` in the scratch folder, replacing what an
// earlier input left there; the full path.
QString writeInput(const uint8_t* data, size_t size, const QString& fileName);

// The message boxes shown since the process started (the replay prints the
// count, so a corpus file that raises one is visible).
int messageCount();

} // namespace fuzz

// libFuzzer's entry point, which every target defines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
