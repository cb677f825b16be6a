#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace render {

// SHA-256 through OpenSSL's libcrypto, written as 64 lowercase hexadecimal digits: the check
// sum the manifest keeps of each picture.
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(std::span<const std::uint8_t> bytes);
    // The digest of everything added; the object is spent afterwards.
    std::string Hex();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// The digest of bytes.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);
// The digest of the file at path, read in pieces. EFileError naming it when it cannot be read.
std::string Sha256OfFile(const std::string& path);

}  // namespace render
