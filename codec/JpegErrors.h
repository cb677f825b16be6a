#pragma once

// clang-format off
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers
#include <jpeglib.h>
// clang-format on

namespace codec {

// libjpeg's error manager, the place to jump back to and the text of the fatal error, for
// the decoder and the encoder alike. libjpeg's fatal errors longjmp out of its own code, so
// everything the jump passes over is plain data: nothing there has a destructor that would
// be skipped.
struct JpegErrors {
    jpeg_error_mgr manager;  // first: libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Sets errors up for one libjpeg object and returns what its `err` field takes: a fatal
// error keeps its text in errors.message and jumps to errors.jump; warnings (corrupt data
// that libjpeg works around) are neither printed nor fatal.
jpeg_error_mgr* InstallJpegErrors(JpegErrors& errors);

}  // namespace codec
