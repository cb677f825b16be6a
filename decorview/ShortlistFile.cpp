/*
 * Writes and reads a shortlist as lines of text: a signature, the library's name, then one design
 * code a line. Loading reads the bytes up to a size limit and hands them to ParseShortlist, which
 * checks the encoding, then the two head lines, then each code, and throws at the first fault.
 * Codes keep their order and duplicates; whether they fit the library is not checked here.
 */
#include "decorview/ShortlistFile.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "decorview/DecorViewErrors.h"
#include "decorview/WholeFile.h"

namespace {

constexpr std::string_view kLibraryKey = "library ";

// Also drops "\r", so files with Windows line ends read the same. The result points into the
// caller's text and must not outlive it.
std::string_view Trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool IsUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts only when its result becomes a QString, so this otherwise unused
    // variable is what makes hasError() meaningful.
    const QString decoded =
        decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        // Without the cast, the bytes of non-ASCII letters would be negative where char is signed
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// The text's lines without their ends; the last one may lack its "\n".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Blank lines are kept, so that an index plus one is the line number in the file: "a\n\nb"
        // gives "a", "" and "b".
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace

std::string ShortlistText(const ShortlistFile& list) {
    std::string text = std::string(kShortlistSignature) + "\n";
    text += std::string(kLibraryKey) + list.library + "\n";
    for (const std::string& code : list.codes) {
        text += code + "\n";
    }
    return text;
}

ShortlistFile ParseShortlist(std::string_view text, const std::string& fileName) {
    const auto refuse = [&fileName](const std::string& why) {
        return EDecorView::NotAShortlist(fileName, why);
    };
    if (!IsUtf8(text)) {
        throw refuse("it is not UTF-8 text");
    }
    const std::vector<std::string_view> lines = Lines(text);
    const std::string_view first = lines.empty() ? std::string_view() : Trimmed(lines[0]);
    if (first != kShortlistSignature) {
        // The signature up to its last space names the format, the rest its version. Only a
        // differing version gets the message about versions.
        const std::string_view format =
            kShortlistSignature.substr(0, kShortlistSignature.rfind(' '));
        if (first.starts_with(std::string(format) + " ")) {
            throw refuse("it is of another version, \"" + std::string(first) + "\"");
        }
        throw refuse("its first line is not \"" + std::string(kShortlistSignature) + "\"");
    }
    const std::string_view second = lines.size() > 1 ? Trimmed(lines[1]) : std::string_view();
    // Trimming turns "library " with an empty name into "library", which lacks the key's final
    // space; the second test accepts it.
    if (!second.starts_with(kLibraryKey) && second != Trimmed(kLibraryKey)) {
        throw refuse("its second line is not \"library\" and the library's name");
    }
    ShortlistFile list;
    // For that bare "library" the key is one character longer than the line, and substr would
    // throw past the end; the min yields an empty name.
    list.library = std::string(Trimmed(second.substr(std::min(second.size(), kLibraryKey.size()))));
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view code = Trimmed(lines[i]);
        if (code.empty()) {
            continue;
        }
        if (HasControlCharacter(code)) {
            throw refuse("line " + std::to_string(i + 1) + " holds a control character");
        }
        list.codes.emplace_back(code);
    }
    return list;
}

void SaveShortlist(const ShortlistFile& list, const std::string& fileName) {
    const std::string text = ShortlistText(list);
    SaveWholeFile(QString::fromStdString(fileName),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                  &EDecorView::CannotSaveShortlist);
}

ShortlistFile LoadShortlist(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        throw EDecorView::CannotRead(fileName, std::strerror(errno));
    }
    std::string text;
    char buffer[4096];
    // The last read usually falls short and fails, yet gcount() still holds its bytes: 5000 bytes
    // arrive as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked while reading, so an oversized file is given up at most one buffer past the
        // limit. Exactly the limit is accepted.
        if (text.size() > kMaxShortlistBytes) {
            throw EDecorView::NotAShortlist(
                fileName, "it is larger than " + std::to_string(kMaxShortlistBytes) + " bytes");
        }
    }
    if (in.bad()) {
        throw EDecorView::CannotRead(fileName, std::strerror(errno));
    }
    return ParseShortlist(text, fileName);
}
