#pragma once

// This test program's own fsync, which stands in for the system's: it can be told to fail
// one call the way a disk that loses a write does (EIO), so that a write-back that cannot
// be pushed to the disk can be shown to be reported.
namespace syncfailure {

// Makes the n-th fsync from now fail (1 is the next); 0 lets every call through again.
void FailCall(int n);
// The fsync calls since the last FailCall.
int Calls();

}  // namespace syncfailure
