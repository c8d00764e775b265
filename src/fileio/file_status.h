#pragma once
// Status codes of the file objects: the value of VStatus and the usual return
// value of every operation. Callers test them; nothing is thrown.

namespace fileio::FileStatus {

constexpr int Ok = 1;            // open; last operation succeeded
constexpr int EndOfData = 0;     // nothing more to read, or a record was shorter than asked
constexpr int Closed = 2;
constexpr int NotFound = -1;     // not found, stream not opened, web fetch not answered 200
constexpr int OsRefused = -2;    // the operating system refused to open or create (also: locked)
constexpr int AlreadyOpen = -3;
constexpr int WriteFailed = -5;
constexpr int CloseFailed = -6;
constexpr int ReadFailed = -7;

} // namespace fileio::FileStatus
