#pragma once

#include <string>

class TStream;

// Loads one length-prefixed text of an image item's stream into field: a 32-bit
// little-endian length (checked read), then that many bytes (checked read).
//
// The field is first made that many spaces and then filled, so a stream that delivers
// fewer bytes than it promised leaves the text at its stored length with spaces after the
// bytes that did arrive. A negative length empties the field. A length beyond what the
// stream still holds is never reserved: the field takes the bytes that remain. Each of
// these three cases then fails with EReadError.
void LoadItemText(TStream& stream, std::string& field);
