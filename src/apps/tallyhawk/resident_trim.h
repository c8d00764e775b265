#pragma once
// Lets go of the pages of the program's files (its code, the libraries'
// code and read-only data) that it is not using: a background program that
// runs all day should hold in memory what it uses while idle, not all it
// touched while starting or during the last burst of typing. The pages stay
// in the system's file cache, so running that code again only maps them
// back in.
namespace tallyhawk {

// The kilobytes let go of (0 when the system cannot tell).
long trimFilePages();

} // namespace tallyhawk
