#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

// Repeats a read or write system call until count bytes have moved, a call moves nothing
// (the end of the file, a full disk) or fails; a call interrupted by a signal is made again.
// call(done) makes one attempt at the bytes from done on and returns the system call's
// result. Returns the bytes moved.
template <class Call>
std::size_t TransferAll(std::size_t count, Call call) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = call(done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}
