// --shard auto: the share each scheduler's variables give, and the ones refused.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tools/render/RenderErrors.h"
#include "tools/render/ShardEnvironment.h"

namespace {

// One row of the table. A row with a number above 0 expects exactly that share and leaves message
// empty; a row with number 0 expects a refusal, and its count is not looked at.
struct Case {
    const char* what;
    // A variable left out of the map is unset, while one mapped to "" is set but empty; the last
    // row of the table relies on that difference.
    std::map<std::string, std::string> environment;
    std::optional<std::int64_t> shards;  // --shards
    std::int64_t number;                 // 0: refused, with message
    std::int64_t count;
    // Only a part of the error's text, found anywhere in it. A refused row needs some text here,
    // since an empty string would be found in whatever message came.
    const char* message;
};

// Slurm may number its tasks from any start, so the share expected is ID - MIN + 1 of MAX - MIN +
// 1: task 7 of 0 to 7 is share 8 of 8, while task 9 of 1 to 4 would be share 9 of 4 and is
// refused. Kubernetes counts from 0 and its rows take the total from --shards: index 2 with 3
// shards is share 3 of 3. Rows that set two sources fix which one wins.
const Case kCases[] = {
    {"by hand", {{"DECORRENDER_SHARD", "2/5"}}, {}, 2, 5, ""},
    {"by hand wins over Slurm",
     {{"DECORRENDER_SHARD", "1/2"},
      {"SLURM_ARRAY_TASK_ID", "3"},
      {"SLURM_ARRAY_TASK_MIN", "1"},
      {"SLURM_ARRAY_TASK_MAX", "4"}},
     {},
     1,
     2,
     ""},
    {"Slurm from 1",
     {{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "4"}},
     {},
     3,
     4,
     ""},
    {"Slurm from 0, last task",
     {{"SLURM_ARRAY_TASK_ID", "7"},
      {"SLURM_ARRAY_TASK_MIN", "0"},
      {"SLURM_ARRAY_TASK_MAX", "7"},
      {"SLURM_ARRAY_TASK_STEP", "1"}},
     {},
     8,
     8,
     ""},
    {"Slurm, one task",
     {{"SLURM_ARRAY_TASK_ID", "5"}, {"SLURM_ARRAY_TASK_MIN", "5"}, {"SLURM_ARRAY_TASK_MAX", "5"}},
     {},
     1,
     1,
     ""},
    {"Slurm wins over Kubernetes",
     {{"SLURM_ARRAY_TASK_ID", "2"},
      {"SLURM_ARRAY_TASK_MIN", "1"},
      {"SLURM_ARRAY_TASK_MAX", "2"},
      {"JOB_COMPLETION_INDEX", "0"}},
     {},
     2,
     2,
     ""},
    {"Slurm with a step",
     {{"SLURM_ARRAY_TASK_ID", "3"},
      {"SLURM_ARRAY_TASK_MIN", "1"},
      {"SLURM_ARRAY_TASK_MAX", "9"},
      {"SLURM_ARRAY_TASK_STEP", "2"}},
     {},
     0,
     0,
     "the Slurm array has a step of 2"},
    {"Slurm without the bounds", {{"SLURM_ARRAY_TASK_ID", "3"}}, {}, 0, 0, "without SLURM_ARRAY"},
    {"Slurm task outside its bounds",
     {{"SLURM_ARRAY_TASK_ID", "9"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "4"}},
     {},
     0,
     0,
     "gives share 9 of 4"},
    {"Slurm and --shards agree",
     {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "4"}},
     4,
     1,
     4,
     ""},
    {"Slurm and --shards disagree",
     {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "4"}},
     5,
     0,
     0,
     "--shards 5 does not match the 4 shares"},
    {"Kubernetes, first", {{"JOB_COMPLETION_INDEX", "0"}}, 3, 1, 3, ""},
    {"Kubernetes, last", {{"JOB_COMPLETION_INDEX", "2"}}, 3, 3, 3, ""},
    {"Kubernetes past the end", {{"JOB_COMPLETION_INDEX", "3"}}, 3, 0, 0, "gives share 4 of 3"},
    {"Kubernetes without --shards", {{"JOB_COMPLETION_INDEX", "0"}}, {}, 0, 0, "give --shards N"},
    {"Kubernetes index not a number", {{"JOB_COMPLETION_INDEX", "x"}}, 2, 0, 0, "not a whole"},
    {"by hand, K past N", {{"DECORRENDER_SHARD", "3/2"}}, {}, 0, 0, "the K of DECORRENDER_SHARD"},
    {"by hand, no slash", {{"DECORRENDER_SHARD", "3"}}, {}, 0, 0, "takes K/N"},
    {"nothing set", {}, {}, 0, 0, "--shard auto found no share in the environment"},
    {"empty by-hand value counts as unset",
     {{"DECORRENDER_SHARD", ""}},
     {},
     0,
     0,
     "found no share"},
};

TEST(ShareEnvironmentTest, FirstSchedulerFoundGivesTheShare) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Stands in for the process environment, so that variables of the machine running the
        // tests cannot change a result.
        const render::EnvironmentLookup lookup =
            [&c](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt
                                                : std::optional<std::string>(found->second);
        };
        if (c.number == 0) {
            try {
                // The returned share is dropped because only the exception matters; reaching the
                // next line means the row was wrongly accepted.
                render::ShareFromEnvironment(lookup, c.shards);
                ADD_FAILURE() << "not refused";
            } catch (const ERenderError& e) {
                EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
            }
            continue;
        }
        const render::Share share = render::ShareFromEnvironment(lookup, c.shards);
        EXPECT_EQ(share.number, c.number);
        EXPECT_EQ(share.count, c.count);
        // Expected even for share 1 of 1, as in the row with a single Slurm task.
        EXPECT_TRUE(share.split);
    }
}

}  // namespace
