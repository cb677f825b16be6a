/*
 * Refuses every bitmap with EInvalidGraphic, so LoadFromStream leaves by that exception before
 * Changed runs.
 */
#include "platform/BmpReader.h"

#include "platform/Bitmap.h"
#include "platform/Errors.h"

void ReadBmp(TStream&, TBitmap&) {
    throw EInvalidGraphic("Bitmap reading is not available yet");
}

void TBitmap::LoadFromStream(TStream& stream) {
    ReadBmp(stream, *this);
    Changed();
}
