// Checks the generated library as the demo reads it: through the resource collection and
// the bitmap decoder, composed with the raster operations the scene uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imglib/MaskComposition.h"
#include "kitchen/FinishNames.h"
#include "kitchen/KitchenCatalogue.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/LibraryWriter.h"
#include "reslib/ResourceCollection.h"
#include "scene/FinishSwatch.h"
#include "scene/KitchenScene.h"
#include "scene/LibraryQuote.h"
#include "scene/LibraryScene.h"
#include "tools/kitchengen/KitchenLibrary.h"
#include "tools/kitchengen/Materials.h"

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

std::vector<std::uint8_t> ReadFile(const std::string& fileName) {
    TFileStream in(fileName, TFileMode::OpenRead);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.Size()));
    in.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// The scene's composition of a texture through a mask at an origin: the mask's copy takes
// the texture where it is black, the canvas keeps itself where the mask is white.
void Compose(TBitmap& canvas, const TBitmap& mask, const TBitmap& texture, int x, int y) {
    ComposeInThreePasses(canvas.Canvas(), {x, y}, &mask, &texture, &mask);
}

int ChannelDistance(TColor a, TColor b) {
    return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
           std::abs(BlueOf(a) - BlueOf(b));
}

}  // namespace

class KitchenLibrary : public testing::Test {
  protected:
    void SetUp() override { library_.Open(KITCHEN_LIBRARY_FILE, true); }

    const TBitmap& Bitmap(std::string_view name) {
        TzrResourceItem* item = library_.FindResource(name, "bmp");
        if (item == nullptr) {
            throw std::runtime_error("missing " + std::string(name));
        }
        auto* bitmap = dynamic_cast<TBitmap*>(item->ResObject());
        if (bitmap == nullptr) {
            throw std::runtime_error("not a bitmap: " + std::string(name));
        }
        return *bitmap;
    }

    TzrResourceCollection library_;
};

// The order the library promises, as fixed facts: the base picture; per layer its mask and
// textures (20 cabinet fronts, 9 countertops, 17 floors); the pickers' 46 thumbnails; the
// 26 flat swatches of the countertops and floors; then the finish names, the scene's text
// and layers, the product data and the swatches' keys.
TEST_F(KitchenLibrary, HoldsEveryResourceOfTheCatalogueInOrder) {
    constexpr int kBitmapCount = 96 + 26;
    ASSERT_EQ(library_.Count(), kBitmapCount + 5);
    for (int i = 0; i < kBitmapCount; ++i) {
        EXPECT_EQ(library_.Item(i).ResType(), "bmp") << i;
    }
    // The finish names come last, so the pictures keep their places.
    EXPECT_EQ(library_.Item(kBitmapCount).ResName(), "finishes");
    EXPECT_EQ(library_.Item(kBitmapCount).ResType(), "txt");
    EXPECT_EQ(library_.Item(kBitmapCount + 1).ResName(), "scene");
    EXPECT_EQ(library_.Item(kBitmapCount + 1).ResType(), "txt");
    EXPECT_EQ(library_.Item(kBitmapCount + 2).ResName(), "scene");
    EXPECT_EQ(library_.Item(kBitmapCount + 2).ResType(), "layers");
    EXPECT_EQ(library_.Item(kBitmapCount + 3).ResName(), "products");
    EXPECT_EQ(library_.Item(kBitmapCount + 3).ResType(), "txt");
    EXPECT_EQ(library_.Item(kBitmapCount + 4).ResName(), "swatches");
    EXPECT_EQ(library_.Item(kBitmapCount + 4).ResType(), "txt");
    const std::pair<int, std::string_view> landmarks[] = {
        {0, "default"},
        {1, "(cabinet__cabinet_mask_0-172"},
        {2, "(cabinet__14-4-quillon"},
        {22, "(counterport__counterport_mask_173-220"},
        {32, "(floor__floor_mask_0-344"},
        {49, "(floor__42-17-42"},
        {50, "c14"},
        {95, "f17"},
        {96, "(counterport__14-4-quillon-swatch"},
    };
    for (const auto& [index, name] : landmarks) {
        EXPECT_EQ(library_.Item(index).ResName(), name) << index;
    }
    // Every countertop finish can be chosen, the ninth through its own thumbnail.
    EXPECT_NE(library_.FindResource("t9", "bmp"), nullptr);
    // The generator's own list names the file's resources, in the file's order.
    const std::vector<std::string> names = kitchen::gen::KitchenResourceNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(library_.Count()));
    for (int i = 0; i < library_.Count(); ++i) {
        EXPECT_EQ(library_.Item(i).ResName(), names[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(KitchenLibrary, EveryPictureDecodesAsABitmap) {
    for (int i = 0; i < library_.Count() - 5; ++i) {  // all but the five texts
        TzrResourceItem& item = library_.Item(i);
        auto* bitmap = dynamic_cast<TBitmap*>(item.ResObject());
        ASSERT_NE(bitmap, nullptr) << item.ResName();
        EXPECT_FALSE(bitmap->Empty()) << item.ResName();
    }
    EXPECT_EQ(Bitmap("default").Width(), kPictureWidth);
    EXPECT_EQ(Bitmap("default").Height(), kPictureHeight);
}

// The names decode through the library's text decoding as the programs read them: one line
// per thumbnail in catalogue order, every one naming its finish, no name twice in a picker.
TEST_F(KitchenLibrary, NamesEveryFinishOnceWithinItsPicker) {
    TzrResourceItem* item = library_.FindResource("finishes", "txt");
    ASSERT_NE(item, nullptr);
    const auto* text = dynamic_cast<const TStringList*>(item->ResObject());
    ASSERT_NE(text, nullptr);
    const std::vector<std::string>& lines = text->Lines();
    const kitchen::FinishNames names = kitchen::FinishNames::FromLibrary(library_);
    std::size_t line = 0;
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        std::set<std::string_view> seen;
        for (int i = 0; i < layer->finishCount; ++i, ++line) {
            const kitchen::Finish& finish = layer->finishes[i];
            ASSERT_LT(line, lines.size());
            EXPECT_EQ(lines[line].substr(0, lines[line].find('=')), finish.thumbnail);
            EXPECT_EQ(names.Of(finish.thumbnail), finish.displayName);
            EXPECT_FALSE(finish.displayName.empty()) << finish.thumbnail;
            EXPECT_TRUE(seen.insert(names.Of(finish.thumbnail)).second)
                << finish.displayName << " twice in " << layer->name;
        }
    }
    EXPECT_EQ(lines.size(), line);
}

// Every finish has a price and every surface an area, so every design of the demo has a
// whole quote; one floor worked out by hand.
TEST_F(KitchenLibrary, PricesEveryFinish) {
    const auto products = scene::ReadLibraryProducts(library_);
    ASSERT_TRUE(products);
    const scene::SceneDescription description = scene::ReadLibraryScene(library_);
    scene::Design design(static_cast<int>(description.surfaces.size()));
    for (std::size_t s = 0; s < description.surfaces.size(); ++s) {
        ASSERT_NE(products->Area(s), nullptr) << s;
        for (std::size_t f = 0; f < description.surfaces[s].finishes.size(); ++f) {
            design.Choose(static_cast<int>(s), static_cast<int>(f));
            const quote::Quote quote = scene::DesignQuote(description, &*products, design);
            EXPECT_TRUE(quote.Complete()) << quote::QuoteText(quote);
        }
    }
    // Cream limestone tiles: 14.4 m² x 1.1 = 15.84 m² over 0.603² m² = 43.6, so 44 tiles;
    // four a box, 11 boxes at 58.00: 638.00.
    scene::Design floor(static_cast<int>(description.surfaces.size()));
    floor.Choose(2, 5);
    const quote::Quote quote = scene::DesignQuote(description, &*products, floor);
    ASSERT_EQ(quote.lines.size(), 1u);
    EXPECT_EQ(quote.lines[0].finish, "Cream limestone tiles");
    EXPECT_EQ(quote.lines[0].takeOff->pieces, 44);
    EXPECT_EQ(quote.lines[0].takeOff->boxes, 11);
    EXPECT_EQ(quote.lines[0].amountMinor, 63800);
    EXPECT_EQ(quote.totalMinor, 76560);
}

// The library describes the kitchen itself: read back, it is the catalogue.
TEST_F(KitchenLibrary, DescribesTheCataloguesScene) {
    scene::SceneDescription expected = scene::CatalogueSceneDescription();
    expected.fromLibrary = true;
    EXPECT_EQ(scene::ReadLibraryScene(library_), expected);
}

TEST_F(KitchenLibrary, MasksArePureBlackAndWhiteInsideThePicture) {
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        const TBitmap& mask = Bitmap(layer->mask);
        EXPECT_LE(layer->originX + mask.Width(), kPictureWidth) << layer->name;
        EXPECT_LE(layer->originY + mask.Height(), kPictureHeight) << layer->name;
        std::size_t black = 0;
        std::size_t other = 0;
        for (std::size_t i = 0; i < mask.PixelCount(); ++i) {
            const TColor c = mask.Pixels()[i];
            black += c == clBlack;
            other += c != clBlack && c != clWhite;
        }
        EXPECT_EQ(other, 0u) << layer->name;
        // The surface fills most of its rectangle, and something stands in front of it.
        EXPECT_GT(black, mask.PixelCount() / 2) << layer->name;
        if (layer != &kitchen::kFloor) {
            EXPECT_LT(black, mask.PixelCount()) << layer->name;
        }
    }
}

TEST_F(KitchenLibrary, MasksDoNotOverlap) {
    std::vector<int> owners(std::size_t(kPictureWidth) * kPictureHeight, 0);
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        const TBitmap& mask = Bitmap(layer->mask);
        for (int y = 0; y < mask.Height(); ++y) {
            for (int x = 0; x < mask.Width(); ++x) {
                if (mask.Pixel(x, y) == clBlack) {
                    ++owners[std::size_t(layer->originY + y) * kPictureWidth + layer->originX + x];
                }
            }
        }
    }
    for (std::size_t i = 0; i < owners.size(); ++i) {
        ASSERT_LE(owners[i], 1) << "pixel " << i % kPictureWidth << ", " << i / kPictureWidth;
    }
}

TEST_F(KitchenLibrary, TexturesHaveTheirMasksSize) {
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        const TBitmap& mask = Bitmap(layer->mask);
        for (int i = 0; i < layer->finishCount; ++i) {
            const TBitmap& texture = Bitmap(layer->finishes[i].texture);
            EXPECT_EQ(texture.Width(), mask.Width()) << layer->finishes[i].texture;
            EXPECT_EQ(texture.Height(), mask.Height()) << layer->finishes[i].texture;
        }
    }
}

TEST_F(KitchenLibrary, ThumbnailsAreSwatchesWithRedCornersOnly) {
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            const std::string_view name = layer->finishes[i].thumbnail;
            const TBitmap& thumbnail = Bitmap(name);
            ASSERT_EQ(thumbnail.Width(), 58) << name;
            ASSERT_EQ(thumbnail.Height(), 47) << name;
            for (int y = 0; y < 47; ++y) {
                for (int x = 0; x < 58; ++x) {
                    const int cornerX = std::min(x, 57 - x);
                    const int cornerY = std::min(y, 46 - y);
                    const bool red = thumbnail.Pixel(x, y) == clRed;
                    if (cornerX + cornerY == 0) {
                        EXPECT_TRUE(red) << name << " corner " << x << ", " << y;
                    } else if (cornerX + cornerY >= 5) {
                        // Away from the corners the cell's background must not show.
                        EXPECT_FALSE(red) << name << " " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// Composing a finish changes the picture inside its surface and nowhere else, shows the
// finish there, and every finish of a layer looks different from the base and from the
// others.
TEST_F(KitchenLibrary, ComposingAFinishChangesOnlyItsSurface) {
    const TBitmap& base = Bitmap("default");
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        const TBitmap& mask = Bitmap(layer->mask);
        std::vector<std::vector<TColor>> surfaces;
        for (int i = 0; i < layer->finishCount; ++i) {
            const std::string_view name = layer->finishes[i].texture;
            const TBitmap& texture = Bitmap(name);
            TBitmap picture;
            picture.Assign(&base);
            Compose(picture, mask, texture, layer->originX, layer->originY);
            std::vector<TColor> surface;
            long long change = 0;
            long long outsideChanged = 0;
            long long insideWrong = 0;
            for (int y = 0; y < kPictureHeight; ++y) {
                const std::uint32_t* composed = picture.ScanLine(y);
                const std::uint32_t* original = base.ScanLine(y);
                const int my = y - layer->originY;
                for (int x = 0; x < kPictureWidth; ++x) {
                    const int mx = x - layer->originX;
                    const bool inside = mx >= 0 && my >= 0 && mx < mask.Width() &&
                                        my < mask.Height() && mask.Pixel(mx, my) == clBlack;
                    if (!inside) {
                        outsideChanged += composed[x] != original[x];
                        continue;
                    }
                    insideWrong += composed[x] != texture.Pixel(mx, my);
                    change += ChannelDistance(composed[x], original[x]);
                    surface.push_back(composed[x]);
                }
            }
            EXPECT_EQ(outsideChanged, 0) << name;
            EXPECT_EQ(insideWrong, 0) << name;
            EXPECT_GT(change / static_cast<long long>(surface.size()), 24)
                << name << " looks like the base";
            surfaces.push_back(std::move(surface));
        }
        for (std::size_t a = 0; a < surfaces.size(); ++a) {
            for (std::size_t b = a + 1; b < surfaces.size(); ++b) {
                // Every fifth pixel tells finishes apart as well as all of them.
                long long difference = 0;
                long long count = 0;
                for (std::size_t p = 0; p < surfaces[a].size(); p += 5, ++count) {
                    difference += ChannelDistance(surfaces[a][p], surfaces[b][p]);
                }
                EXPECT_GT(difference / count, 12)
                    << layer->finishes[a].texture << " and " << layer->finishes[b].texture;
            }
        }
    }
}

TEST(KitchenFinishes, EveryTextureNamesAFinishSharedAcrossSurfaces) {
    for (const kitchen::Layer* layer : kitchen::kLayers) {
        for (int i = 0; i < layer->finishCount; ++i) {
            const std::string_view texture = layer->finishes[i].texture;
            const kitchen::gen::Material& finish = kitchen::gen::FinishOfTexture(texture);
            // The cabinet row offers every finish; the same name there is the same material.
            const std::string_view key = texture.substr(texture.find("__") + 2);
            const std::string cabinet = "(cabinet__" + std::string(key);
            EXPECT_EQ(&finish, &kitchen::gen::FinishOfTexture(cabinet)) << texture;
        }
    }
    EXPECT_THROW(kitchen::gen::FinishOfTexture("(floor__99-1-none"), std::out_of_range);
    EXPECT_THROW(kitchen::gen::FinishOfTexture("default"), std::out_of_range);
}

// The build generated the file; generating again here must give the same bytes.
TEST(KitchenGenerator, TwoRunsGiveIdenticalBytes) {
    TMemoryStream stream;
    WriteLibrary(stream, kitchen::gen::BuildKitchenLibrary());
    const std::vector<std::uint8_t> built = ReadFile(KITCHEN_LIBRARY_FILE);
    ASSERT_EQ(stream.Bytes().size(), built.size());
    EXPECT_TRUE(stream.Bytes() == built);
}

// Every countertop and floor finish has a flat swatch of real size for laying it on other
// rooms; the cabinet fronts none.
TEST_F(KitchenLibrary, CountertopsAndFloorsHaveFlatSwatches) {
    const std::vector<scene::FinishSwatch> swatches = scene::ReadLibrarySwatches(library_);
    ASSERT_EQ(swatches.size(), 26u);
    for (const scene::FinishSwatch& s : swatches) {
        EXPECT_TRUE(s.texture.starts_with("(counterport__") || s.texture.starts_with("(floor__"))
            << s.texture;
        EXPECT_NE(library_.FindResource(s.texture, "bmp"), nullptr) << s.texture;
        const TBitmap& picture = Bitmap(s.picture);
        EXPECT_LE(std::max(picture.Width(), picture.Height()), 256) << s.picture;
        // The picture's shape is the patch's.
        EXPECT_NEAR(s.widthMm / s.heightMm, double(picture.Width()) / picture.Height(), 0.02)
            << s.picture;
        EXPECT_GE(s.widthMm, 200.0) << s.picture;
        EXPECT_LE(s.widthMm, 2400.0) << s.picture;
    }
}
