#pragma once

#include <cstddef>
#include <functional>

namespace cli {

// Calls job(i) for every i from 0 to count - 1 on up to `threads` threads, the calling thread
// among them, and returns when all calls have returned. The indices are handed out one at a
// time in rising order, so long and short jobs even out; which thread runs an index is not
// fixed, so a job must not depend on it. threads below 1 count as 1; no more threads are
// started than there are jobs, and fewer when the system refuses more.
//
// When a job throws, no further index is handed out, the jobs already running finish, and
// the first exception is thrown again to the caller; other jobs' exceptions are dropped.
void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job);

}  // namespace cli
