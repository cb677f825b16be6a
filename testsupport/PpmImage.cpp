/*
 * Turns a binary PPM or PGM file into pixels and measures how far a picture strays from them.
 * ReadPpm loads the whole file, then takes the kind, width, height and maximum value from a
 * HeaderReader in file order. The reader's position after that last number tells where the samples
 * begin, so nothing else may be read from it in between.
 */
#include "testsupport/PpmImage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "testsupport/TestFiles.h"

namespace {

// A cursor over the file's bytes. It holds a reference, not a copy, so the bytes must outlive it.
class HeaderReader {
  public:
    explicit HeaderReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // The next whitespace-separated token; '#' starts a comment that runs to the line end.
    std::string Token() {
        for (;;) {
            while (pos_ < bytes_.size() && std::isspace(bytes_[pos_])) {
                ++pos_;
            }
            // The comment's newline is left for the whitespace loop, and the outer loop goes round
            // again because more blanks or comments may follow. A '#' inside a token does not
            // start a comment.
            if (pos_ < bytes_.size() && bytes_[pos_] == '#') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n') {
                    ++pos_;
                }
                continue;
            }
            break;
        }
        // Stops on the whitespace after the token without consuming it, which SamplesStart relies
        // on. At the end of the bytes the token is empty.
        std::string token;
        while (pos_ < bytes_.size() && !std::isspace(bytes_[pos_])) {
            token += static_cast<char>(bytes_[pos_++]);
        }
        return token;
    }

    int Number() {
        const std::string token = Token();
        // Digits only, so a sign is refused and no dimension can be negative.
        if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) {
            throw std::runtime_error("PPM: bad number '" + token + "'");
        }
        return std::stoi(token);
    }

    // Exactly one whitespace byte separates the header from the samples.
    std::size_t SamplesStart() const { return pos_ + 1; }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

PpmImage ReadPpm(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    HeaderReader header(bytes);
    const std::string magic = header.Token();
    if (magic != "P6" && magic != "P5") {
        throw std::runtime_error("PPM: unsupported kind '" + magic + "' in " + path.string());
    }
    PpmImage image;
    image.width = header.Number();
    image.height = header.Number();
    if (header.Number() != 255) {
        throw std::runtime_error("PPM: only 8-bit samples are supported");
    }
    const std::size_t channels = magic == "P6" ? 3 : 1;
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    const std::size_t start = header.SamplesStart();
    // The first test keeps the unsigned subtraction from wrapping. For "P6", "2 2" and "255" on
    // three lines, the samples start at byte 11 and need 4 * 3 = 12 bytes, so 23 bytes are enough;
    // extra bytes are ignored.
    if (start > bytes.size() || bytes.size() - start < count * channels) {
        throw std::runtime_error("PPM: truncated samples in " + path.string());
    }
    image.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = bytes.data() + start + i * channels;
        image.pixels[i] = channels == 3 ? RGB(s[0], s[1], s[2]) : RGB(s[0], s[0], s[0]);
    }
    return image;
}

int MaxChannelDifference(const TBitmap& picture, const PpmImage& reference) {
    if (picture.Width() != reference.width || picture.Height() != reference.height) {
        return -1;
    }
    // Equal sizes let one index walk both pictures. Pixels (10, 20, 30) and (12, 20, 25) differ by
    // 2, 0 and 5, so they raise worst to at least 5.
    int worst = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        const TColor a = picture.Pixels()[i];
        const TColor b = reference.pixels[i];
        worst = std::max({worst, std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                          std::abs(BlueOf(a) - BlueOf(b))});
    }
    return worst;
}
