# One test run of a fuzz target: FUZZER tries RUNS inputs grown from the files in SEEDS.
# What it finds goes to FOUND, emptied first, so every run starts from the seeds alone and
# the seeds folder is never written to (libFuzzer writes into the first folder it is given).
file(REMOVE_RECURSE ${FOUND})
file(MAKE_DIRECTORY ${FOUND})
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -max_len=${MAX_LEN} -rss_limit_mb=2560 -timeout=30
            -artifact_prefix=${FOUND}/ ${FOUND} ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${FOUND}")
endif()
