/*
 * Draws test pictures, writes manifests and builds libraries from them, all under the test's own
 * folder. A test first writes the pictures its manifest names, then calls Build, and may read a
 * picture back with Resource. Build uses fixed file names, so a second call in the same test
 * replaces the first library.
 */
#include "SceneTestFolder.h"

#include "codec/BmpWriter.h"
#include "platform/core/FileStream.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "tools/decorscene/SceneManifest.h"

std::string SceneTestFolder::Picture(const std::string& name, int width, int height,
                                     const std::function<TColor(int, int)>& pixel) const {
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, pixel(x, y));
        }
    }
    const std::string path = Path(name);
    TFileStream out(path, TFileMode::Create);
    codec::WriteBmp(bitmap, out);
    return path;
}

std::string SceneTestFolder::Build(const std::string& manifest,
                                   const decorscene::BuildOptions& options) const {
    Write("scene.toml", manifest);
    const std::string library = Path("lib.zrl");
    decorscene::BuildScene(decorscene::ReadSceneManifest(Path("scene.toml")), library, options);
    return library;
}

std::unique_ptr<TBitmap> SceneTestFolder::Resource(const std::string& library,
                                                   const std::string& name,
                                                   const std::string& type) {
    TzrResourceCollection lib;
    lib.Open(library, true);
    TzrResourceItem* item = lib.FindResource(name, type);
    // The library closes on return, so the caller gets its own copy. A missing resource yields a
    // fresh bitmap rather than null, which lets a size check fail instead of crashing.
    auto copy = std::make_unique<TBitmap>();
    if (item != nullptr) {
        copy->Assign(dynamic_cast<const TBitmap*>(item->ResObject()));
    }
    return copy;
}

void SceneTestFolder::RoomAndSwatch() const {
    Picture("room.bmp", 40, 30, [](int, int) { return RGB(128, 128, 128); });
    Picture("swatch.bmp", 4, 4, [](int, int) { return RGB(200, 100, 50); });
}

std::string SceneTestFolder::ChangedLines(std::vector<std::string> lines, int line,
                                          const std::string& replacement) {
    // `line` must not exceed the number of lines; a replacement containing a line end adds lines
    // and shifts those after it.
    if (line > 0) {
        lines[static_cast<std::size_t>(line - 1)] = replacement;
    }
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    return text;
}
