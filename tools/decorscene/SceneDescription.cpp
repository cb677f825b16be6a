/*
 * Turns the names given to each surface's resources into three descriptions: a tab-separated text,
 * a binary layer stream and a list of finish names. The functions share no state, and each walks
 * the same surfaces in the order given, so entries correspond across the three.
 */
#include "tools/decorscene/SceneDescription.h"

#include <memory>

#include "imglib/ImageDataItem.h"
#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/core/MemoryStream.h"

namespace decorscene {

std::string SceneText(const std::string& baseName, const std::string& baseType,
                      const std::vector<SceneSurfaceNames>& surfaces) {
    std::string text = "decorsuite scene 1\r\n";
    text += "base\t" + baseName + "\t" + baseType + "\r\n";
    for (const SceneSurfaceNames& s : surfaces) {
        text += "surface\t" + s.tab + "\t" + s.display + "\t" +
                std::to_string(s.thumbnails.size()) + "\r\n";
        for (std::size_t i = 0; i < s.thumbnails.size(); ++i) {
            // finishNames is read at the thumbnail's index, so it needs an entry for each
            // thumbnail. An unnamed finish has an empty string there: the line then ends in a TAB
            // and still has four fields.
            text += "finish\t" + s.thumbnails[i] + "\tbmp\t" + s.finishNames[i] + "\r\n";
        }
    }
    return text;
}

std::vector<std::uint8_t> SceneLayers(const std::vector<SceneSurfaceNames>& surfaces) {
    TRoScene scene;
    for (const SceneSurfaceNames& s : surfaces) {
        auto layer = std::make_unique<TMaskedImageList>();
        layer->SetLayerName(s.tab);
        layer->SetMask(CreateImageDataItem(s.mask, "bmp", ""));
        layer->SetMaskOrigin(s.origin);
        for (std::size_t i = 0; i < s.textures.size(); ++i) {
            layer->AddTexture(CreateImageDataItem(s.textures[i], s.textureType, s.finishNames[i]));
        }
        scene.AddLayer(std::move(layer));
    }
    TMemoryStream stream;
    scene.SaveToStream(stream);
    return stream.Bytes();
}

std::string FinishesText(const std::vector<SceneSurfaceNames>& surfaces) {
    std::string text;
    for (const SceneSurfaceNames& s : surfaces) {
        for (std::size_t i = 0; i < s.thumbnails.size(); ++i) {
            // Unnamed finishes get no line here, though SceneText still lists them.
            if (!s.finishNames[i].empty()) {
                text += s.thumbnails[i] + "=" + s.finishNames[i] + "\r\n";
            }
        }
    }
    return text;
}

}  // namespace decorscene
