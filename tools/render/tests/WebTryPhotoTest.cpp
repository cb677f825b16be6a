// "Try it in your room" in headless Chromium under the strict policy: a library built by
// decorscene, its site by decorrender --web, and room.tryPhoto laying its tile on synthetic
// floors of known size through known corners, against the composition worked out here
// (peak signal-to-noise ratio over the rectangle); the photograph outside it untouched, no
// request made for it, and each wrong argument refused with its reason.

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "BrowserPictures.h"
#include "HeadlessBrowser.h"
#include "StaticServer.h"
#include "codec/BmpWriter.h"
#include "codec/PictureEncoders.h"
#include "platform/core/FileStream.h"
#include "platform/graphics/Bitmap.h"
#include "reslib/ResourceCollection.h"
#include "reslib/ResourceItem.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/ScratchFolderTest.h"

namespace {

using nlohmann::json;

constexpr const char* kPolicy =
    "Content-Security-Policy: default-src 'self'; script-src 'self'; style-src 'self'; "
    "img-src 'self' blob: data:; connect-src 'self'; object-src 'none'; base-uri 'none'\r\n";

constexpr int kPhotoWidth = 320;
constexpr int kPhotoHeight = 240;

// The swatch: 8 x 8 texels, four colours in quadrants and a gradient across them.
std::uint32_t SwatchTexel(int x, int y) {
    const std::uint32_t quadrant[] = {0xC08040, 0x4080C0, 0x60A060, 0xE0E0D0};
    const std::uint32_t base = quadrant[(x / 4) + 2 * (y / 4)];
    return base + std::uint32_t(x * 2) + (std::uint32_t(y * 2) << 8);
}

double Linear(int level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Level(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    return 255 * (linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}
double Luminance(std::uint32_t p) {
    return 0.2126 * Linear(int(p >> 16 & 255)) + 0.7152 * Linear(int(p >> 8 & 255)) +
           0.0722 * Linear(int(p & 255));
}

struct Point {
    double x;
    double y;
};

// The homography from the plane (mm) to the picture taking the rectangle's corners (0, 0),
// (W, 0), (W, H), (0, H) to the four points: the 8 x 8 system solved by elimination.
std::array<double, 9> PlaneToImage(const Point (&c)[4], double width, double height) {
    const Point plane[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const double u = plane[i].x, v = plane[i].y, x = c[i].x, y = c[i].y;
        const double rowX[9] = {u, v, 1, 0, 0, 0, -u * x, -v * x, x};
        const double rowY[9] = {0, 0, 0, u, v, 1, -u * y, -v * y, y};
        std::copy(rowX, rowX + 9, a[2 * i]);
        std::copy(rowY, rowY + 9, a[2 * i + 1]);
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r) {
            pivot = std::abs(a[r][col]) > std::abs(a[pivot][col]) ? r : pivot;
        }
        std::swap(a[col], a[pivot]);
        for (int r = 0; r < 8; ++r) {
            if (r != col) {
                const double f = a[r][col] / a[col][col];
                for (int k = col; k < 9; ++k) {
                    a[r][k] -= f * a[col][k];
                }
            }
        }
    }
    std::array<double, 9> h{};
    for (int i = 0; i < 8; ++i) {
        h[std::size_t(i)] = a[i][8] / a[i][i];
    }
    h[8] = 1;
    return h;
}

// A floor as a camera sees it: the rectangle's corners in the picture.
struct Floor {
    const char* name;
    Point corners[4];
    double width;  // mm
    double height;
    const char* reference;  // "" for none
    double psnr;            // dB at least, over the rectangle
};

const Floor kFloors[] = {
    {"in perspective", {{40, 225}, {295, 228}, {228, 122}, {92, 118}}, 2000, 1500, "", 40},
    {"seen from above", {{60, 200}, {260, 200}, {260, 40}, {60, 40}}, 1200, 960, "", 40},
    {"turned, with a reference",
     {{150, 230}, {300, 130}, {170, 20}, {20, 120}},
     900,
     900,
     "#7a7a7a",
     40},
    // Many tiles a pixel: the far floor must average (the swatch's levels, the grout by its
    // share of the area), not alias: 28 dB without the levels and the grout's cover.
    {"far away", {{40, 225}, {295, 228}, {228, 122}, {92, 118}}, 40000, 30000, "", 29},
};

// The photograph: a pattern of its own everywhere, and on the floor a grey in a light that
// falls off across it.
std::unique_ptr<TBitmap> Photograph() {
    auto photo = std::make_unique<TBitmap>();
    photo->SetSize(kPhotoWidth, kPhotoHeight);
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int grey = std::clamp(70 + x / 3 + (y * 2) / 5, 0, 255);
            const std::uint32_t level = std::uint32_t(grey) ^ std::uint32_t((x * 7 + y * 3) & 7);
            photo->SetPixel(x, y, level << 16 | level << 8 | level);
        }
    }
    return photo;
}

bool Inside(const Point (&c)[4], double x, double y) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point a = c[i], b = c[(i + 1) % 4];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) {
            return false;
        }
        sign = s != 0 ? s : sign;
    }
    return true;
}

// The tile laid on the floor as worked out here: 8 x 8 samples a pixel of the pattern (tiles
// of 250 x 250 mm with 10 mm of grout, rows offset by half a tile, the swatch's bottom row at
// the origin, read bilinearly), averaged in linear light, times the photograph's luminance over its
// mean on the rectangle (or over the reference's).
std::unique_ptr<TBitmap> Expected(const TBitmap& photo, const Floor& floor) {
    const std::array<double, 9> h = PlaneToImage(floor.corners, floor.width, floor.height);
    // Its inverse by the adjugate.
    const double a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7],
                 i = h[8];
    const std::array<double, 9> inv = {e * i - f * k, c * k - b * i, b * f - c * e,
                                       f * g - d * i, a * i - c * g, c * d - a * f,
                                       d * k - e * g, b * g - a * k, a * e - b * d};
    double mean = 0;
    int count = 0;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            if (Inside(floor.corners, x + 0.5, y + 0.5)) {
                mean += Luminance(photo.Pixel(x, y));
                ++count;
            }
        }
    }
    const double yref = *floor.reference != '\0'
                            ? Luminance(static_cast<std::uint32_t>(
                                  std::stoul(std::string(floor.reference + 1), nullptr, 16)))
                            : mean / count;
    auto expected = std::make_unique<TBitmap>();
    expected->SetSize(kPhotoWidth, kPhotoHeight);
    std::copy(photo.Pixels(), photo.Pixels() + photo.PixelCount(), expected->Pixels());
    // Enough samples that even the far floor's pixels average their tiles.
    const int n = floor.width > 10000 ? 32 : 8;
    constexpr double tile = 250, grout = 10, pitch = tile + grout;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            if (!Inside(floor.corners, x + 0.5, y + 0.5)) {
                continue;
            }
            double sum[3] = {};
            for (int sj = 0; sj < n; ++sj) {
                for (int si = 0; si < n; ++si) {
                    const double px = x + (si + 0.5) / n, py = y + (sj + 0.5) / n;
                    const double w = inv[6] * px + inv[7] * py + inv[8];
                    const double u = (inv[0] * px + inv[1] * py + inv[2]) / w;
                    const double v = (inv[3] * px + inv[4] * py + inv[5]) / w;
                    const double row = std::floor(v / pitch);
                    const double along = u - row * pitch / 2;
                    const double pu = along - std::floor(along / pitch) * pitch - grout / 2;
                    const double pv = v - row * pitch - grout / 2;
                    if (pu >= 0 && pu < tile && pv >= 0 && pv < tile) {
                        // Bilinear in linear light between the nearest texels, the swatch
                        // repeating, its top row the tile's far edge.
                        const double fx = pu / tile * 8 - 0.5, fy = (1 - pv / tile) * 8 - 0.5;
                        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                        const double ax = fx - x0, ay = fy - y0;
                        for (const int shift : {16, 8, 0}) {
                            const auto texel = [&](int tx, int ty) {
                                return Linear(
                                    int(SwatchTexel((tx + 8) % 8, (ty + 8) % 8) >> shift & 255));
                            };
                            sum[shift == 16  ? 0
                                : shift == 8 ? 1
                                             : 2] += (1 - ax) * (1 - ay) * texel(x0, y0) +
                                                     ax * (1 - ay) * texel(x0 + 1, y0) +
                                                     (1 - ax) * ay * texel(x0, y0 + 1) +
                                                     ax * ay * texel(x0 + 1, y0 + 1);
                        }
                    } else {
                        for (double& channel : sum) {
                            channel += Linear(0x30);
                        }
                    }
                }
            }
            const double light = Luminance(photo.Pixel(x, y)) / yref;
            const auto level = [&](double s) {
                return std::uint32_t(std::lround(Level(s / (n * n) * light)));
            };
            expected->SetPixel(x, y, level(sum[0]) << 16 | level(sum[1]) << 8 | level(sum[2]));
        }
    }
    return expected;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            word = word << 8 | (k < n ? bytes[i + k] : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            text += k <= n ? kDigits[(word >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return text;
}

// A library built by decorscene from a manifest, its site, and the site's page open under the
// policy in headless Chromium.
class TryPhotoSite : public ScratchFolderTest {
  protected:
    template <typename Pixel>
    void WritePicture(const std::string& name, int w, int h, Pixel pixel) {
        TBitmap bitmap;
        bitmap.SetSize(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bitmap.SetPixel(x, y, pixel(x, y));
            }
        }
        TFileStream out(Path(name), TFileMode::Create);
        codec::WriteBmp(bitmap, out);
    }

    // Builds scene.toml's library and its site and opens it; design is the bare room's code.
    void OpenSite(const std::string& manifest, const std::string& design) {
        Write("scene.toml", manifest);
        const ProgramResult built = RunProgram(
            DECORSCENE_PROGRAM, {"build", "scene.toml", "-o", "room.zrl"}, dir_.string());
        ASSERT_EQ(built.status, 0) << built.err;
        std::filesystem::create_directories(dir_ / "shop");
        const ProgramResult site =
            RunProgram(DECORRENDER_PROGRAM, {"web", "-o", "shop/room", "room.zrl"}, dir_.string());
        ASSERT_EQ(site.status, 0) << site.err;
        Write("shop/index.html",
              "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Try</title>"
              "<link rel=\"icon\" href=\"data:,\">"
              "<script type=\"module\" src=\"room/decor-room.js\"></script></head><body>"
              "<decor-room src=\"room/scene.json\"></decor-room></body></html>\n");
        server_ = std::make_unique<StaticServer>(dir_ / "shop", kPolicy);
        browser_ = std::make_unique<HeadlessBrowser>(Path("profile"), 1000, 800);
        browser_->Call("Page.addScriptToEvaluateOnNewDocument",
                       {{"source",
                         "window.violations = []; document.addEventListener("
                         "'securitypolicyviolation', (e) => violations.push(e.violatedDirective),"
                         " true);"}});
        browser_->Open(server_->Address());
        browser_->WaitUntil(
            "(() => { const r = document.querySelector('decor-room');"
            " return r && r.shadowRoot.getElementById('picture').dataset.design === '" +
            design + "'; })()");
    }

    // The photograph as a Blob made in the page, window[name]: no request carries it.
    void SetPhoto(const std::string& name, const TBitmap& photo) {
        browser_->Evaluate("window." + name + " = new Blob([Uint8Array.from(atob('" +
                           Base64(codec::EncodePng(photo, 6)) +
                           "'), (c) => c.charCodeAt(0))], {type: 'image/png'}); true");
    }

    // room.tryPhoto(photo, options) as a PNG file, or the error's message.
    std::string TryPhoto(const std::string& options, const std::string& photo = "window.photo") {
        return browser_
            ->Evaluate("document.querySelector('decor-room').tryPhoto(" + photo + ", " + options +
                       ").then(async (blob) => 'png:' + " + kBase64OfBytes +
                       "(new Uint8Array(await blob.arrayBuffer())), (e) => 'error:' + e.message)")
            .get<std::string>();
    }

    std::unique_ptr<StaticServer> server_;
    std::unique_ptr<HeadlessBrowser> browser_;
};

class WebTryPhotoTest : public TryPhotoSite {
  protected:
    void SetUp() override {
        TryPhotoSite::SetUp();
        WritePicture("room.bmp", 64, 48, [](int, int) { return 0x808080u; });
        WritePicture("mask.bmp", 64, 48, [](int, int y) { return y >= 24 ? 0u : 0xFFFFFFu; });
        WritePicture("tile.bmp", 8, 8, SwatchTexel);
        OpenSite(
            "photograph = \"room.bmp\"\nlossless = true\n"
            "[[surface]]\nname = \"Floor\"\nmask = \"mask.bmp\"\nmm-per-pixel = 20\n"
            "  [[surface.finish]]\n  name = \"Oak tile\"\n  swatch = \"tile.bmp\"\n"
            "  size = [250, 250]\n  grout = 10\n  grout-colour = \"#303030\"\n"
            "  layout = \"half\"\n"
            "  [[surface.finish]]\n  name = \"Paint\"\n  colour = \"#a0b0c0\"\n",
            "_");
        SetPhoto("photo", *Photograph());
    }
};

std::string Options(const Floor& floor, const char* finish = "Oak tile") {
    json corners = json::array();
    for (const Point& p : floor.corners) {
        corners.push_back({p.x, p.y});
    }
    json options = {{"corners", corners},
                    {"size", {floor.width, floor.height}},
                    {"surface", "Floor"},
                    {"finish", finish}};
    if (*floor.reference != '\0') {
        options["reference"] = floor.reference;
    }
    return options.dump();
}

TEST_F(WebTryPhotoTest, TheTileIsLaidAtItsSizeInThePhotographsLight) {
    const std::unique_ptr<TBitmap> photoBitmap = Photograph();
    const TBitmap& photo = *photoBitmap;
    const std::size_t before = server_->Requests().size();
    for (const Floor& floor : kFloors) {
        SCOPED_TRACE(floor.name);
        const std::string answer = TryPhoto(Options(floor));
        ASSERT_TRUE(answer.starts_with("png:")) << answer;
        const Pixels laid = DecodePng(Base64Decode(answer.substr(4)), kPhotoWidth, kPhotoHeight);
        ASSERT_FALSE(laid.empty());
        const std::unique_ptr<TBitmap> expectedBitmap = Expected(photo, floor);
        const TBitmap& expected = *expectedBitmap;
        double squares = 0;
        int samples = 0;
        for (int y = 0; y < kPhotoHeight; ++y) {
            for (int x = 0; x < kPhotoWidth; ++x) {
                const std::uint32_t got = laid[std::size_t(y * kPhotoWidth + x)];
                const bool inside = Inside(floor.corners, x + 0.5, y + 0.5);
                if (!inside) {
                    ASSERT_EQ(got, photo.Pixel(x, y)) << "outside, at (" << x << ", " << y << ")";
                    continue;
                }
                for (const int shift : {0, 8, 16}) {
                    const double d =
                        double(got >> shift & 255) - double(expected.Pixel(x, y) >> shift & 255);
                    squares += d * d;
                    ++samples;
                }
            }
        }
        const double psnr = 10 * std::log10(255.0 * 255.0 * samples / std::max(squares, 1e-9));
        std::cout << floor.name << ": " << psnr << " dB over the rectangle\n";
        EXPECT_GE(psnr, floor.psnr);
    }
    // Only the swatch was fetched, once.
    const std::vector<StaticServer::Sent> sent = server_->Requests();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().path, "/room/swatches/1-1.png");
    EXPECT_EQ(browser_->Evaluate("window.violations"), json::array());
}

TEST_F(WebTryPhotoTest, EachWrongArgumentIsRefusedWithItsReason) {
    const Floor& floor = kFloors[0];
    json crossed = json::parse(Options(floor));
    std::swap(crossed["corners"][1], crossed["corners"][2]);
    json unknownSurface = json::parse(Options(floor));
    unknownSurface["surface"] = "Ceiling";
    const std::pair<std::string, std::string> cases[] = {
        {unknownSurface.dump(), "error:unknown surface \"Ceiling\""},
        {Options(floor, "Walnut"), "error:unknown finish \"Walnut\" of Floor"},
        {Options(floor, "Paint"), "error:the finish Paint has no swatch"},
        {crossed.dump(), "error:the corners cross"},
    };
    for (const auto& [options, message] : cases) {
        EXPECT_TRUE(TryPhoto(options).starts_with(message)) << TryPhoto(options);
    }
    EXPECT_EQ(TryPhoto(Options(floor), "new Blob(['no picture'], {type: 'image/png'})"),
              "error:the photograph is no picture");
    // A finish is named by its code as well.
    EXPECT_TRUE(TryPhoto(Options(floor, "F1")).starts_with("png:"));
}

}  // namespace

namespace {

// The panel a customer uses: the button, the photograph from a file or the camera, and the
// corners dragged on the picture, the finish laid again while they move.
TEST_F(WebTryPhotoTest, ThePanelTakesAPhotographAndItsCornersAreDragged) {
    const std::string room = "document.querySelector('decor-room').shadowRoot";
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('.try').hidden"), false);
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('.try').textContent"),
              "Try it in your room");
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('input[type=file]').accept"), "image/*");
    EXPECT_EQ(
        browser_->Evaluate(room + ".querySelector('input[type=file]').hasAttribute('capture')"),
        true);
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('select').options.length"), 1)
        << "only the finish with a swatch";
    browser_->Evaluate(room + ".querySelector('.try').click()");
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('.try-panel').hidden"), false);
    browser_->Evaluate("document.querySelector('decor-room').openPhoto(window.photo)");
    browser_->WaitUntil(room + ".querySelector('.try-panel canvas').dataset.drawn !== undefined");
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('.try-panel canvas').width"), kPhotoWidth);
    // Drag the first corner (at a quarter across, 85 % down) a little to the left.
    const json box =
        browser_->Evaluate("(() => { const c = " + room +
                           ".querySelector('.try-panel canvas');"
                           " c.scrollIntoView(); const r = c.getBoundingClientRect();"
                           " return [r.x + 0.25 * r.width, r.y + 0.85 * r.height]; })()");
    const double x = box[0].get<double>(), y = box[1].get<double>();
    const std::string drawn =
        browser_->Evaluate(room + ".querySelector('.try-panel canvas').dataset.drawn")
            .get<std::string>();
    browser_->Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    browser_->MouseButton(x, y, true);
    browser_->Call(
        "Input.dispatchMouseEvent",
        {{"type", "mouseMoved"}, {"x", x - 30}, {"y", y}, {"button", "left"}, {"buttons", 1}});
    browser_->MouseButton(x - 30, y, false);
    browser_->WaitUntil(room + ".querySelector('.try-panel canvas').dataset.drawn !== '" + drawn +
                        "'");
    EXPECT_EQ(browser_->Evaluate(room + ".querySelector('.try-panel .message').hidden"), true);
    EXPECT_EQ(browser_->Evaluate("window.violations"), json::array());
}

}  // namespace

namespace {

// A JPEG file with an Exif orientation: its APP1 segment put right after the start marker.
std::string WithOrientation(const std::vector<std::uint8_t>& jpeg, int orientation) {
    const std::string exif = std::string(
                                 "\xFF\xE1\x00\x22"
                                 "Exif\0\0"
                                 "MM\x00\x2A\x00\x00\x00\x08"
                                 "\x00\x01"
                                 "\x01\x12\x00\x03\x00\x00\x00\x01\x00",
                                 29) +
                             static_cast<char>(orientation) + std::string("\0\0\0\0\0\0", 6);
    const std::string bytes(jpeg.begin(), jpeg.end());
    return bytes.substr(0, 2) + exif + bytes.substr(2);
}

// A photograph taken with the phone on its side: the picture is laid as it is shown, upright.
TEST_F(WebTryPhotoTest, ThePhotographsOrientationIsApplied) {
    TBitmap sideways;
    sideways.SetSize(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            sideways.SetPixel(x, y, x < 32 ? 0xE02020u : 0x2020E0u);
        }
    }
    // Orientation 6: shown turned a quarter clockwise, 32 wide and 64 high, red above.
    const std::string file = WithOrientation(codec::EncodeJpeg(sideways, 95), 6);
    browser_->Evaluate("window.sideways = new Blob([Uint8Array.from(atob('" +
                       Base64(std::vector<std::uint8_t>(file.begin(), file.end())) +
                       "'), (c) => c.charCodeAt(0))], {type: 'image/jpeg'}); true");
    const std::string answer =
        TryPhoto(R"({"corners": [[8, 40], [24, 40], [24, 28], [8, 28]], "size": [300, 200],)"
                 R"( "surface": "Floor", "finish": "Oak tile"})",
                 "window.sideways");
    ASSERT_TRUE(answer.starts_with("png:")) << answer;
    const codec::AlphaPicture laid = DecodeAlphaPicture(Base64Decode(answer.substr(4)));
    ASSERT_EQ(laid.width, 32);
    ASSERT_EQ(laid.height, 64);
    const auto red = [&](int x, int y) { return laid.pixels[std::size_t(y * 32 + x)] >> 16 & 255; };
    EXPECT_GT(red(16, 4), 180u) << "red above";
    EXPECT_LT(red(16, 60), 80u) << "blue below";
}

}  // namespace

namespace {

// tryPhoto against decorscene's own laying of the same finish on the same photograph through
// the same corners: a seeded herringbone of planks with grout, and a tile turned 45 degrees
// with its pieces varied. The photograph is evenly lit, so both keep its light as it is.
class TryPhotoMatchesDecorscene : public TryPhotoSite {
  protected:
    static constexpr Point kCorners[4] = {{30, 228}, {290, 232}, {236, 96}, {84, 92}};

    void SetUp() override {
        TryPhotoSite::SetUp();
        WritePicture("room.bmp", kPhotoWidth, kPhotoHeight, [](int, int) { return 0x9A9A9Au; });
        // The floor's mask: the pixels whose centres lie inside the corners.
        WritePicture("mask.bmp", kPhotoWidth, kPhotoHeight, [](int x, int y) {
            return Inside(kCorners, x + 0.5, y + 0.5) ? 0u : 0xFFFFFFu;
        });
        WritePicture("plank.bmp", 48, 12, [](int x, int y) {
            return std::uint32_t(150 + x * 2) << 16 | std::uint32_t(90 + y * 6) << 8 | 60u;
        });
        WritePicture("tile.bmp", 16, 16, [](int x, int y) {
            return (x < 8) == (y < 8) ? 0xD8D0C0u : 0x705848u + std::uint32_t(x * 3);
        });
        OpenSite(
            "photograph = \"room.bmp\"\nlossless = true\n"
            "[[surface]]\nname = \"Floor\"\nmask = \"mask.bmp\"\n"
            "corners = [[30, 228], [290, 232], [236, 96], [84, 92]]\n"
            "size = [3000, 2400]\n"
            "  [[surface.finish]]\n  name = \"Herringbone\"\n  swatch = \"plank.bmp\"\n"
            "  size = [600, 150]\n  layout = \"herringbone\"\n  grout = 4\n"
            "  grout-colour = \"#202020\"\n  seed = 11\n"
            "  [[surface.finish]]\n  name = \"Diagonal\"\n  swatch = \"tile.bmp\"\n"
            "  size = [400, 400]\n  rotation = 45\n  grout = 6\n  seed = 5\n",
            "_");
        TBitmap photo;
        photo.SetSize(kPhotoWidth, kPhotoHeight);
        std::fill_n(photo.Pixels(), photo.PixelCount(), 0x9A9A9Au);
        SetPhoto("photo", photo);
    }

    std::string TryPhoto(const char* finish) {
        json corners = json::array();
        for (const Point& p : kCorners) {
            corners.push_back({p.x, p.y});
        }
        const json options = {
            {"corners", corners}, {"size", {3000, 2400}}, {"surface", "Floor"}, {"finish", finish}};
        return browser_
            ->Evaluate("document.querySelector('decor-room').tryPhoto(window.photo, " +
                       options.dump() + ").then(async (blob) => " + kBase64OfBytes +
                       "(new Uint8Array(await blob.arrayBuffer())))")
            .get<std::string>();
    }
};

TEST_F(TryPhotoMatchesDecorscene, EachPatternAsDecorsceneLaysIt) {
    TzrResourceCollection library;
    library.Open(Path("room.zrl"), true);
    // The mask's bounding box, where decorscene's textures lie.
    int left = kPhotoWidth, top = kPhotoHeight;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            if (Inside(kCorners, x + 0.5, y + 0.5)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    const std::pair<const char*, const char*> finishes[] = {{"Herringbone", "surface1-texture1"},
                                                            {"Diagonal", "surface1-texture2"}};
    for (const auto& [finish, resource] : finishes) {
        SCOPED_TRACE(finish);
        const Pixels laid = DecodePng(Base64Decode(TryPhoto(finish)), kPhotoWidth, kPhotoHeight);
        ASSERT_FALSE(laid.empty());
        const auto* texture =
            dynamic_cast<const TBitmap*>(library.FindResource(resource, "bmp")->ResObject());
        ASSERT_NE(texture, nullptr);
        double squares = 0;
        int samples = 0;
        for (int y = 0; y < kPhotoHeight; ++y) {
            for (int x = 0; x < kPhotoWidth; ++x) {
                if (!Inside(kCorners, x + 0.5, y + 0.5)) {
                    continue;
                }
                const std::uint32_t theirs = texture->Pixel(x - left, y - top);
                const std::uint32_t ours = laid[std::size_t(y * kPhotoWidth + x)];
                for (const int shift : {0, 8, 16}) {
                    const double d = double(ours >> shift & 255) - double(theirs >> shift & 255);
                    squares += d * d;
                    ++samples;
                }
            }
        }
        const double psnr = 10 * std::log10(255.0 * 255.0 * samples / std::max(squares, 1e-9));
        std::cout << finish << " against decorscene's: " << psnr << " dB\n";
        EXPECT_GE(psnr, 28.0);
    }
}

}  // namespace

namespace {

// One length given, the other worked out from the rectangle's shape through a camera whose
// principal point is the picture's centre: a 2000 x 1200 mm rug seen tilted 55 degrees and
// turned 20 by a camera of 300 pixels' focal length gives the same picture as both lengths.
TEST_F(WebTryPhotoTest, OneLengthIsEnoughTheOtherFollowsFromTheCorners) {
    const double tilt = 55 * std::numbers::pi / 180;
    const double turn = 20 * std::numbers::pi / 180;
    const auto project = [&](double x, double y) {
        // Turned about the plane's normal, then tilted about the camera's x axis.
        const double px = std::cos(turn) * (x - 1000) - std::sin(turn) * (y - 600);
        const double py = std::sin(turn) * (x - 1000) + std::cos(turn) * (y - 600);
        const double cx = px + 90, cy = std::cos(tilt) * py + 40, cz = std::sin(tilt) * py + 4000;
        return std::array<double, 2>{160 + 300 * cx / cz, 120 + 300 * cy / cz};
    };
    json corners = json::array();
    for (const auto& [x, y] :
         {std::pair{0.0, 0.0}, {2000.0, 0.0}, {2000.0, 1200.0}, {0.0, 1200.0}}) {
        const auto p = project(x, y);
        corners.push_back({p[0], p[1]});
    }
    json options = {
        {"corners", corners}, {"size", {2000, 1200}}, {"surface", "Floor"}, {"finish", "Oak tile"}};
    const Pixels both =
        DecodePng(Base64Decode(TryPhoto(options.dump()).substr(4)), kPhotoWidth, kPhotoHeight);
    for (const json& size : {json::array({2000, nullptr}), json::array({nullptr, 1200})}) {
        options["size"] = size;
        const std::string answer = TryPhoto(options.dump());
        ASSERT_TRUE(answer.starts_with("png:")) << answer;
        const Pixels one = DecodePng(Base64Decode(answer.substr(4)), kPhotoWidth, kPhotoHeight);
        ASSERT_EQ(one.size(), both.size());
        double squares = 0;
        for (std::size_t i = 0; i < one.size(); ++i) {
            for (const int shift : {0, 8, 16}) {
                const double d = double(one[i] >> shift & 255) - double(both[i] >> shift & 255);
                squares += d * d;
            }
        }
        const double psnr =
            10 * std::log10(255.0 * 255.0 * 3 * double(one.size()) / std::max(squares, 1e-9));
        EXPECT_GE(psnr, 40.0) << size.dump();
    }
    options["size"] = json::array({nullptr, nullptr});
    EXPECT_TRUE(TryPhoto(options.dump()).starts_with("error:the size is not")) << "no length";
}

}  // namespace
