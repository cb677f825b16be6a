/*
 * Works out which share K of N of a split render this process has, from an explicit K/N text or
 * from a scheduler's variables. ShareFromEnvironment tries the sources in a fixed order and stops
 * at the first one present; a source that is present but wrong is an error, not a reason to try
 * the next. The environment is reached through a lookup function, so a caller can supply its own
 * in place of ProcessEnvironment.
 */
#include "tools/render/ShardEnvironment.h"

#include <charconv>
#include <cstdlib>

#include "tools/render/RenderErrors.h"
#include "tools/render/WholeNumber.h"

namespace render {

namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, so "", "
// 3", "+3" and "3x" are refused, as is a value too large for 64 bits. "-1" passes, and Checked
// turns down shares that come out too low.
std::int64_t Whole(const std::string& text, const std::string& what) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw ERenderError(what + " is not a whole number: '" + text + "'");
    }
    return value;
}

Share Checked(Share share, const std::string& what) {
    if (share.count < 1 || share.count > kMaxShards || share.number < 1 ||
        share.number > share.count) {
        throw ERenderError(what + " gives share " + std::to_string(share.number) + " of " +
                           std::to_string(share.count) + ": K must be from 1 to N, N from 1 to " +
                           std::to_string(kMaxShards));
    }
    // Set even for share 1 of 1, so that its files still carry the share in their names.
    share.split = true;
    return share;
}

// Gives nothing only when there is no task ID. With an ID, a missing bound throws, because K and N
// cannot be worked out without it.
std::optional<Share> SlurmShare(const EnvironmentLookup& lookup) {
    const auto id = lookup("SLURM_ARRAY_TASK_ID");
    if (!id) {
        return std::nullopt;
    }
    const auto low = lookup("SLURM_ARRAY_TASK_MIN");
    const auto high = lookup("SLURM_ARRAY_TASK_MAX");
    if (!low || !high) {
        throw ERenderError("a Slurm array task without SLURM_ARRAY_TASK_MIN and _MAX");
    }
    // A step that is not set counts as 1.
    if (const auto step = lookup("SLURM_ARRAY_TASK_STEP");
        step && Whole(*step, "SLURM_ARRAY_TASK_STEP") != 1) {
        throw ERenderError("the Slurm array has a step of " + *step +
                           ", so its tasks do not number every share: submit it as "
                           "--array=1-N, or set DECORRENDER_SHARD=K/N in the job script");
    }
    const std::int64_t first = Whole(*low, "SLURM_ARRAY_TASK_MIN");
    const std::int64_t task = Whole(*id, "SLURM_ARRAY_TASK_ID");
    const std::int64_t last = Whole(*high, "SLURM_ARRAY_TASK_MAX");
    // For --array=5-8, task 6 is share 6 - 5 + 1 = 2 of 8 - 5 + 1 = 4.
    return Checked({task - first + 1, last - first + 1}, "the Slurm array task");
}

}  // namespace

// A variable set to an empty text is a value here; nothing is returned only for one that is not
// set.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

Share ParseShare(const std::string& text, const std::string& what) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        throw ERenderError(what + " takes K/N, share K of N, not '" + text + "'");
    }
    Share share;
    // N is read before K because it is K's upper bound: "5/4" fails as K must be from 1 to 4.
    share.count = WholeNumberIn(text.substr(slash + 1), "the N of " + what, 1, kMaxShards);
    share.number = WholeNumberIn(text.substr(0, slash), "the K of " + what, 1, share.count);
    share.split = true;
    return share;
}

Share ShareFromEnvironment(const EnvironmentLookup& lookup, std::optional<std::int64_t> shards) {
    std::optional<Share> found;
    std::string source;
    // An empty DECORRENDER_SHARD counts as not set, and the search goes on to Slurm.
    if (const auto value = lookup("DECORRENDER_SHARD"); value && !value->empty()) {
        found = ParseShare(*value, "DECORRENDER_SHARD=K/N");
        source = "DECORRENDER_SHARD";
    } else if ((found = SlurmShare(lookup))) {
        source = "the Slurm array";
    } else if (const auto index = lookup("JOB_COMPLETION_INDEX")) {
        if (!shards) {
            throw ERenderError(
                "a Kubernetes indexed job (JOB_COMPLETION_INDEX) does not say how "
                "many shares there are: give --shards N, the job's completions");
        }
        // Returns at once, as N is shards itself and there is nothing to compare. With --shards 4,
        // index 0 is share 1 of 4, and index 4 is refused as share 5 of 4.
        return Checked({Whole(*index, "JOB_COMPLETION_INDEX") + 1, *shards},
                       "JOB_COMPLETION_INDEX=" + *index + " with --shards");
    } else {
        throw ERenderError(
            "--shard auto found no share in the environment: set DECORRENDER_SHARD=K/N, or run "
            "as a task of a Slurm array job (--array=1-N), or as a Kubernetes indexed job "
            "(JOB_COMPLETION_INDEX) with --shards N");
    }
    if (shards && *shards != found->count) {
        throw ERenderError("--shards " + std::to_string(*shards) + " does not match the " +
                           std::to_string(found->count) + " shares of " + source);
    }
    return *found;
}

}  // namespace render
