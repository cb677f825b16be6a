# Runs docgen into a fresh FOLDER and compresses the manual pages as Debian wants them
# (gzip -9n: no name or time stamp, so the bytes do not depend on when they were made).
# cmake -DDOCGEN=PROGRAM -DFOLDER=DIR -P GenerateDocs.cmake
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${DOCGEN} ${FOLDER} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB pages ${FOLDER}/man1/*.1)
foreach(page ${pages})
    execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(TOUCH ${FOLDER}/stamp)
