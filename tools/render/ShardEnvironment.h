#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/render/ShareNames.h"

namespace render {

// Looks a variable of the environment up: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process's own environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// The share a scheduler gives this process, for --shard auto; the first found wins:
//   DECORRENDER_SHARD=K/N                  set by hand or by any scheduler's job script;
//   SLURM_ARRAY_TASK_ID, _MIN and _MAX     a Slurm array task: K = ID - MIN + 1 and
//                                          N = MAX - MIN + 1. An array with a step
//                                          (SLURM_ARRAY_TASK_STEP other than 1, as
//                                          --array=1-9:2 sets) is refused: its tasks do
//                                          not number every share;
//   JOB_COMPLETION_INDEX                   a Kubernetes indexed job: K = index + 1, N from
//                                          shards (--shards N), which the job does not say.
// shards, when given, must also agree with the N found otherwise. ERenderError saying what is
// wrong with the variables found, or that none is set.
Share ShareFromEnvironment(const EnvironmentLookup& lookup, std::optional<std::int64_t> shards);

// Reads "K/N" as share K of N (1 <= K <= N <= 10^6): what --shard and DECORRENDER_SHARD
// take. ERenderError naming what (the option or variable) otherwise.
Share ParseShare(const std::string& text, const std::string& what);

// The most shares a render splits into: beyond this a share is a handful of pictures, and
// the share arithmetic stays far from overflow.
constexpr std::int64_t kMaxShards = 1'000'000;

}  // namespace render
