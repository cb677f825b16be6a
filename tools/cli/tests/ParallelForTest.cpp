/*
 * Pins down how ParallelFor hands out work: each index runs once, the calling thread takes part,
 * and an exception from a job comes back to the caller. The jobs record their calls in state
 * shared between threads, so that state is atomic or locked except where a single thread is asked
 * for.
 */
#include "tools/cli/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

TEST(ParallelFor, CallsEveryIndexExactlyOnce) {
    // The edges are no work at all, thread counts of zero and below, which must still run all five
    // jobs, and far more threads than jobs (3 on 100).
    const struct {
        std::size_t count;
        int threads;
    } cases[] = {{0, 4}, {1, 4}, {5, 1}, {5, 0}, {5, -3}, {7, 3}, {100, 8}, {3, 100}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> calls(c.count);
        cli::ParallelFor(c.count, c.threads, [&](std::size_t i) { ++calls.at(i); });
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(calls[i], 1) << "index " << i << " of " << c.count << " on " << c.threads;
        }
    }
}

TEST(ParallelFor, RunsOnTheCallerAndAsManyThreadsAsAskedWhenThereIsWork) {
    std::mutex lock;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each of the first three jobs waits until three are running at once: only three threads
    // get past it.
    cli::ParallelFor(3, 3, [&](std::size_t) {
        ++waiting;
        while (waiting < 3) {
            std::this_thread::yield();
        }
        // std::set is not safe for concurrent inserts, and all three jobs get here at nearly the
        // same time.
        const std::lock_guard guard(lock);
        seen.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.contains(std::this_thread::get_id()));
}

TEST(ParallelFor, TheFirstFailureStopsTheHandingOutAndReachesTheCaller) {
    // A plain vector will do because one thread runs all the jobs; its order also shows that
    // indices are handed out upwards and that 4 to 9 never start after job 3 throws.
    std::vector<int> ran;
    try {
        cli::ParallelFor(10, 1, [&](std::size_t i) {
            ran.push_back(static_cast<int>(i));
            if (i == 3) {
                throw std::runtime_error("job 3");
            }
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "job 3");
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));

    // With every job failing on many threads, one of their exceptions arrives, whole.
    EXPECT_THROW(
        cli::ParallelFor(50, 4, [](std::size_t i) { throw std::out_of_range(std::to_string(i)); }),
        std::out_of_range);
}
