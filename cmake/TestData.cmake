# The public test pictures the tests and fuzz seeds read, inside the repository. A clone that
# lacks some of them stops here, naming the folder, rather than failing in test discovery.
set(DECORSUITE_TESTDATA_DIR "${PROJECT_SOURCE_DIR}/testdata")

function(decorsuite_require_test_data)
    set(folder ${DECORSUITE_TESTDATA_DIR})
    foreach(pattern bmp/good/*.bmp bmp/good/*.ref.ppm bmp/bad/*.bmp jpeg/*.jpg jpeg/*.ref.ppm)
        file(GLOB found ${folder}/${pattern})
        if(NOT found)
            message(FATAL_ERROR
                "The test data folder ${folder} is missing or incomplete: nothing matches "
                "${pattern}. It is part of the repository; restore it with git checkout.")
        endif()
    endforeach()
endfunction()
