#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Errors.h"

// Reads little-endian values from a block of bytes that a decoder holds in memory. Every
// access is checked against the block's end first; running past it throws EInvalidGraphic
// "<format>: truncated <what>", so a decoder names both the format and the part that ended
// early without checking by hand.
class ByteCursor {
  public:
    ByteCursor(std::span<const std::uint8_t> bytes, const char* format, const char* what)
        : bytes_(bytes), format_(format), what_(what) {}

    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }
    bool Has(std::size_t count) const { return count <= Remaining(); }

    void Skip(std::size_t count) {
        Require(count);
        position_ += count;
    }

    std::uint8_t U8() {
        Require(1);
        return bytes_[position_++];
    }

    std::uint16_t U16() {
        Require(2);
        const auto v = static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return v;
    }

    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | std::uint32_t{U16()} << 16;
    }

    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // The next count bytes; the cursor moves past them.
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        Require(count);
        const auto part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

    // The next count bytes as a cursor of their own whose errors name what; this cursor
    // moves past them. A block shorter than count is reported under what, too.
    ByteCursor Take(std::size_t count, const char* what) {
        if (!Has(count)) {
            Fail(what);
        }
        return ByteCursor(Bytes(count), format_, what);
    }

    // EInvalidGraphic "<format>: <message>".
    [[noreturn]] void Refuse(const std::string& message) const {
        throw EInvalidGraphic(std::string(format_) + ": " + message);
    }

  private:
    void Require(std::size_t count) const {
        if (!Has(count)) {
            Fail(what_);
        }
    }

    [[noreturn]] void Fail(const char* what) const { Refuse(std::string("truncated ") + what); }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    const char* format_;
    const char* what_;
};
