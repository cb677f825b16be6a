/*
 * Refuses every JPEG with EInvalidGraphic, touching neither the stream nor the bitmap.
 */
#include "platform/JpegReader.h"

#include "platform/Errors.h"

void ReadJpeg(TStream&, TBitmap&) {
    throw EInvalidGraphic("JPEG reading is not available yet");
}
