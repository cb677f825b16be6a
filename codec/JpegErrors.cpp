/*
 * Turns libjpeg's fatal errors into a longjmp, formatting the text before the jump, and silences
 * its other messages.
 */
#include "codec/JpegErrors.h"

namespace codec {

namespace {

void JumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void IgnoreWarning(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InstallJpegErrors(JpegErrors& errors) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    // Replaces the default handler, which prints the message and exits the process.
    manager->error_exit = JumpOut;
    manager->emit_message = IgnoreWarning;
    manager->output_message = IgnoreOutput;
    return manager;
}

}  // namespace codec
