#pragma once

#include <string_view>

class TStream;

// Reads the count stored ahead of a list's records. The list already holds its items and
// reads into them, so a count that disagrees with `held` would take one item's record for
// another's: it fails with ErilImageData, "<kind> count in stream (n) differs from the
// <holder>'s (held)". A count cut short by the end of the stream is no count and is not
// compared; the first record's read then meets the end.
void CheckStoredCount(TStream& stream, int held, std::string_view kind, std::string_view holder);
