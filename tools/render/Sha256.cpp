/*
 * Computes SHA-256 digests with OpenSSL's EVP functions and writes them as lowercase hexadecimal.
 * The two free functions share the Sha256 class: its constructor starts a digest, Add feeds it
 * pieces in order, and Hex ends it, once. Digest failures are thrown as ERenderError, file
 * failures as EFileError.
 */
#include "tools/render/Sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "tools/cli/CliErrors.h"
#include "tools/render/RenderErrors.h"

namespace render {

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
    // Freeing null is allowed, so this also serves when the constructor throws because no context
    // could be made.
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    context_->md = EVP_MD_CTX_new();
    if (context_->md == nullptr || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) {
        throw ERenderError("cannot start a SHA-256 digest");
    }
}

Sha256::~Sha256() = default;

void Sha256::Add(std::span<const std::uint8_t> bytes) {
    if (EVP_DigestUpdate(context_->md, bytes.data(), bytes.size()) != 1) {
        throw ERenderError("cannot compute a SHA-256 digest");
    }
}

std::string Sha256::Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_->md, digest.data(), &size) != 1) {
        throw ERenderError("cannot compute a SHA-256 digest");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    Sha256 digest;
    digest.Add(bytes);
    return digest.Hex();
}

std::string Sha256OfFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw cli::EFileError("cannot read " + path + ": " + std::strerror(errno));
    }
    Sha256 digest;
    std::array<std::uint8_t, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before it got any bytes, so nothing is lost by reading
        // again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Kept before close, which may change errno.
            const int error = errno;
            ::close(fd);
            throw cli::EFileError("cannot read " + path + ": " + std::strerror(error));
        }
        if (got == 0) {
            break;
        }
        digest.Add(std::span(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(fd);
    return digest.Hex();
}

}  // namespace render
