/*
 * Moves 32-bit integers and length-prefixed texts between streams and values, byte by byte through
 * a four-byte array, so the host's own byte order never matters. The checked functions go through
 * ReadBuffer and WriteBuffer, which throw on a short transfer; the partial and unchecked ones call
 * Read and Write directly and carry on.
 */
#include "platform/core/LittleEndian.h"

#include <array>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/Stream.h"

namespace littleendian {

namespace {

std::array<std::uint8_t, 4> Encoded(std::int32_t value) {
    std::array<std::uint8_t, 4> bytes{};
    EncodeU32(static_cast<std::uint32_t>(value), bytes);
    return bytes;
}

// The length field is a signed 32-bit number; a longer text cannot be stored.
std::int32_t LengthOf(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EWriteError();
    }
    return static_cast<std::int32_t>(text.size());
}

}  // namespace

std::int32_t ReadI32Partial(TStream& stream, std::int32_t initial) {
    std::uint8_t bytes[4];
    const std::size_t got = stream.Read(bytes, sizeof bytes);
    auto value = static_cast<std::uint32_t>(initial);
    for (std::size_t i = 0; i < got; ++i) {
        // Clears byte i of the value, then puts the arrived byte there: with initial 0x11223344
        // and only AA BB read, the result is 0x1122BBAA.
        value = (value & ~(0xFFu << (8 * i))) | (std::uint32_t{bytes[i]} << (8 * i));
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadI32(TStream& stream) {
    std::array<std::uint8_t, 4> bytes{};
    stream.ReadBuffer(bytes.data(), bytes.size());
    return DecodeI32(bytes);
}

void WriteI32Unchecked(TStream& stream, std::int32_t value) {
    const auto bytes = Encoded(value);
    stream.Write(bytes.data(), bytes.size());
}

void WriteI32(TStream& stream, std::int32_t value) {
    const auto bytes = Encoded(value);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

std::string ReadText(TStream& stream) {
    const std::int32_t length = ReadI32(stream);
    // The length comes from the data itself, so it is compared with the bytes left before the
    // string is allocated; 0 passes and gives an empty text.
    if (length < 0 || length > stream.Remaining()) {
        throw EReadError();
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    stream.ReadBuffer(text.data(), text.size());
    return text;
}

void WriteText(TStream& stream, std::string_view text) {
    // LengthOf runs before the first write, so a text that is too long throws with the stream
    // unchanged.
    WriteI32(stream, LengthOf(text));
    stream.WriteBuffer(text.data(), text.size());
}

}  // namespace littleendian
