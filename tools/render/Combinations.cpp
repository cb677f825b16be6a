#include "tools/render/Combinations.h"

#include <algorithm>

#include "tools/render/RenderErrors.h"

Combinations::Combinations(const SceneLibrary& library) : library_(library) {
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        const Surface& surface = library.Surfaces()[s];
        if (surface.finishes.empty()) {
            throw RenderError("the library holds no " + std::string(surface.layer->name) +
                              " finish");
        }
        count_ *= static_cast<std::int64_t>(surface.finishes.size());
        for (const SurfaceFinish& f : surface.finishes) {
            numberWidths_[s] =
                std::max(numberWidths_[s], static_cast<int>(ThumbnailNumber(f.thumbnail).size()));
        }
    }
}

std::array<int, kSurfaceCount> Combinations::Positions(std::int64_t index) const {
    std::array<int, kSurfaceCount> positions{};
    for (std::size_t s = kSurfaceCount; s-- > 0;) {
        const auto size = static_cast<std::int64_t>(library_.Surfaces()[s].finishes.size());
        positions[s] = static_cast<int>(index % size);
        index /= size;
    }
    return positions;
}

Design Combinations::DesignAt(std::int64_t index) const {
    const auto positions = Positions(index);
    Design design{};
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        design[s] = library_.Surfaces()[s].finishes[static_cast<std::size_t>(positions[s])].row;
    }
    return design;
}

std::string Combinations::FileName(std::int64_t index, std::string_view extension) const {
    const auto positions = Positions(index);
    std::string name;
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        const SurfaceFinish& f =
            library_.Surfaces()[s].finishes[static_cast<std::size_t>(positions[s])];
        name += (s == 0 ? "" : "-") + PaddedThumbnail(f.thumbnail, numberWidths_[s]);
    }
    return name + std::string(extension);
}

std::string Combinations::IndexRow(std::int64_t index, std::string_view extension) const {
    const auto positions = Positions(index);
    std::string row = CsvField(FileName(index, extension));
    for (std::size_t s = 0; s < kSurfaceCount; ++s) {
        const SurfaceFinish& f =
            library_.Surfaces()[s].finishes[static_cast<std::size_t>(positions[s])];
        row += "," + CsvField(f.thumbnail) + "," + CsvField(f.name);
    }
    return row;
}

IndexRange ShareOf(std::int64_t count, std::int64_t shard, std::int64_t shards) {
    // The catalogue's combinations number a few thousand: the products cannot overflow.
    return {(shard - 1) * count / shards, shard * count / shards};
}

std::string_view ThumbnailNumber(std::string_view thumbnail) {
    const std::size_t last = thumbnail.find_last_not_of("0123456789");
    return last == std::string_view::npos ? thumbnail : thumbnail.substr(last + 1);
}

std::string PaddedThumbnail(std::string_view thumbnail, int width) {
    const std::string_view number = ThumbnailNumber(thumbnail);
    if (number.empty()) {
        return std::string(thumbnail);
    }
    const std::string_view stem = thumbnail.substr(0, thumbnail.size() - number.size());
    const std::size_t zeros =
        number.size() < static_cast<std::size_t>(width) ? width - number.size() : 0;
    return std::string(stem) + std::string(zeros, '0') + std::string(number);
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}
