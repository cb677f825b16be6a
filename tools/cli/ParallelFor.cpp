/*
 * Runs a job for the indexes below count on several threads, the calling one included, and returns
 * once all have stopped. Threads draw indexes from a shared counter; after a failure no new job
 * starts, and the first exception stored is rethrown to the caller.
 */
#include "tools/cli/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                failed = true;
            }
        }
    };
    // The caller is one of the workers: 4 threads and 10 jobs need 3 helpers, and a count of 0
    // needs none.
    const std::size_t helpers =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), count) - (count > 0);
    {
        std::vector<std::jthread> pool;
        pool.reserve(helpers);
        for (std::size_t t = 0; t < helpers; ++t) {
            try {
                pool.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // the threads already started, and this one, do the work
            }
        }
        work();
    }  // joins the helpers
    // Read without the lock, which is sound only after the join above.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace cli
