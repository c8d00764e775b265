#pragma once
// Gives back the pages of the program's files (its code, the libraries'
// code and read-only data) that only start-up needed. A background program
// that runs all day should hold in memory what it uses while idle, not what
// it touched once while starting: the pages stay in the system's file
// cache and come back at once when the code runs again.
namespace tallyhawk {

// The kilobytes of file pages given back (0 when the system cannot).
long trimFilePages();

} // namespace tallyhawk
