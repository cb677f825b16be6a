/*
 * Turns the names of surfaces and finishes into text for a summary, a file name and a menu
 * caption, working byte by byte with no state kept.
 */
#include "showroom/DesignText.h"

#include <cctype>

namespace showroom {

namespace {

char Lower(char c) {
    // The cast keeps bytes above 0x7F from reaching std::tolower as negative values, for which its
    // behaviour is undefined.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as separators, so the slug stays ASCII: "Café 2" in UTF-8 adds
    // "-caf-2".
    return byte < 0x80 && std::isalnum(byte) != 0;
}

// Appends "-" and the words of name, lower case, joined by single hyphens.
void AppendSlug(std::string& out, std::string_view name) {
    // Starting true parts the name from what out already holds. A hyphen waits for the next word
    // character, so trailing separators add nothing.
    bool pendingHyphen = true;
    for (const char c : name) {
        if (!IsWordCharacter(c)) {
            pendingHyphen = true;
            continue;
        }
        if (pendingHyphen) {
            out += '-';
            pendingHyphen = false;
        }
        out += Lower(c);
    }
}

}  // namespace

std::string DesignSummary(const std::vector<SurfaceFinish>& surfaces) {
    std::string text;
    for (const SurfaceFinish& surface : surfaces) {
        if (!text.empty()) {
            text += '\n';
        }
        text.append(surface.surface);
        text += ": ";
        text += surface.finish.value_or(std::string(kAsPictured));
    }
    return text;
}

std::string PictureFileName(const std::vector<SurfaceFinish>& surfaces) {
    std::string name = "kitchen";
    for (const SurfaceFinish& surface : surfaces) {
        if (surface.finish) {
            AppendSlug(name, *surface.finish);
        }
    }
    return name + ".png";
}

std::string ResetSurfaceCaption(std::string_view surface) {
    std::string caption = "Reset ";
    for (const char c : surface) {
        caption += Lower(c);
    }
    return caption;
}

}  // namespace showroom
