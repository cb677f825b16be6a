// <decor-room> on a pretend shop's own pages, served from 127.0.0.1 under the strict
// Content-Security-Policy a shop's web team sets, in a real headless Chromium: the designs
// exactly as decorrender renders them, two rooms on one page that do not meet, no policy
// violation, a library's hostile names shown as text, and a broken scene.json shown as a
// message inside the element.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BrowserPictures.h"
#include "HeadlessBrowser.h"
#include "StaticServer.h"
#include "scene/ShopIdentity.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/ScratchFolderTest.h"

namespace {

using nlohmann::json;

constexpr const char* kPolicy =
    "Content-Security-Policy: default-src 'self'; script-src 'self'; style-src 'self'; "
    "img-src 'self' blob: data:; connect-src 'self'; object-src 'none'; base-uri 'none'\r\n";

// Noted from before any script of the page runs: what the policy refused, and any script
// error or rejection nobody handled.
constexpr const char* kWatch = R"(
    window.violations = [];
    window.scriptErrors = [];
    document.addEventListener('securitypolicyviolation', (e) => {
        violations.push(e.violatedDirective + ' ' + e.blockedURI + ' ' + e.sourceFile + ':' +
                        e.lineNumber);
    }, true);
    addEventListener('error', (e) => { scriptErrors.push(String(e.message)); });
    addEventListener('unhandledrejection', (e) => { scriptErrors.push(String(e.reason)); });
)";

// The shop's page around the rooms: its own style sheet, which must not reach inside, and its
// own script, which follows the rooms' decor-change events as a basket button would.
constexpr const char* kShopStyle =
    "canvas, img, fieldset, button { display: none !important; width: 3px !important; }\n"
    "* { color: #0f0 !important; font-size: 40px !important; }\n"
    "#first { --decor-accent: #2a7a3a; --decor-radius: 0; }\n";
constexpr const char* kShopScript =
    "window.changes = [];\n"
    "document.addEventListener('decor-change', (e) => {\n"
    "  changes.push(e.target.id + ' ' + e.detail.code + ' ' +\n"
    "               (e.detail.quote ? e.detail.quote.amount : '-'));\n"
    "});\n";

std::string ShopPage(const std::string& rooms) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>Pretend kitchens</title><link rel=\"icon\" href=\"data:,\">"
           "<link rel=\"stylesheet\" href=\"shop.css\">"
           "<script type=\"module\" src=\"shop.js\"></script>"
           "<script type=\"module\" src=\"room/decor-room.js\"></script></head>\n<body>"
           "<h1>Our kitchens</h1>\n" +
           rooms + "\n</body></html>\n";
}

std::string Room(int index) {
    return "document.querySelectorAll('decor-room')[" + std::to_string(index) + "].shadowRoot";
}

// The grey-masked four-surface scene, whose masks mix the picture's bits with the texture's.
scenebytes::TestScene GreyScene() {
    return scenebytes::FourSurfaceScene();
}

class WebEmbedTest : public ScratchFolderTest {
  protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        std::filesystem::create_directories(dir_ / "shop");
        Write("shop/shop.css", kShopStyle);
        Write("shop/shop.js", kShopScript);
    }

    // Writes the library of scene and its site into shop/room.
    void ExportShop(const scenebytes::TestScene& scene) {
        ExportShop(scenebytes::DescribedSceneLibrary(scene));
    }
    void ExportShop(const std::string& library) {
        Write("room.zrl", library);
        const ProgramResult result =
            RunProgram(DECORRENDER_PROGRAM, {"web", "-o", "shop/room", "room.zrl"}, dir_.string());
        ASSERT_EQ(result.status, 0) << result.err;
    }
    Pixels Rendered(const std::string& code) {
        const ProgramResult rendered =
            RunProgram(DECORRENDER_PROGRAM,
                       {"render", "room.zrl", "-o", "design.png", "--design", code}, dir_.string());
        EXPECT_EQ(rendered.status, 0) << rendered.err;
        return DecodePng(Slurp("design.png"), 1200, 800);
    }

    StaticServer& Server() {
        if (!server_) {
            server_ = std::make_unique<StaticServer>(dir_ / "shop", kPolicy);
        }
        return *server_;
    }
    HeadlessBrowser& Browser() {
        if (!browser_) {
            browser_ = std::make_unique<HeadlessBrowser>(Path("profile"), 1400, 1000);
            browser_->Call("Page.addScriptToEvaluateOnNewDocument", {{"source", kWatch}});
        }
        return *browser_;
    }
    void WaitForDesign(int room, const std::string& code) {
        Browser().WaitUntil("(() => { const r = document.querySelectorAll('decor-room')[" +
                            std::to_string(room) +
                            "]; return r && r.shadowRoot.getElementById('picture').dataset.design "
                            "=== " +
                            json(code).dump() + "; })()");
    }
    void ExpectNothingRefused() {
        EXPECT_EQ(Browser().Evaluate("window.violations"), json::array());
        EXPECT_EQ(Browser().Evaluate("window.scriptErrors"), json::array());
    }
    void ExpectRoom(int room, const std::string& code) {
        const Picture shown = CanvasPixels(Browser(), Room(room) + ".getElementById('picture')");
        const Pixels expected = Rendered(code);
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(shown.pixels.size(), expected.size()) << code;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(shown.pixels[i], expected[i])
                << code << " at (" << i % 1200 << ", " << i / 1200 << ")";
        }
    }
    std::string Text(const std::string& expression) {
        return Browser().Evaluate(expression).get<std::string>();
    }

    std::unique_ptr<StaticServer> server_;
    std::unique_ptr<HeadlessBrowser> browser_;
};

TEST_F(WebEmbedTest, TwoRoomsOnAShopPageShowTheirDesignsExactlyUnderTheStrictPolicy) {
    ExportShop(GreyScene());
    Write("shop/index.html",
          ShopPage("<decor-room id=\"first\" src=\"room/scene.json\" design=\"a3-b2-c1-d1\">"
                   "</decor-room>\n<p>Between the rooms</p>\n"
                   "<decor-room id=\"second\" src=\"room/scene.json\" design=\"a1-_-c4-_\" "
                   "controls=\"none\" lang=\"de\"></decor-room>"));
    Browser().Open(Server().Address());
    WaitForDesign(0, "a3-b2-c1-d1");
    WaitForDesign(1, "a1-_-c4-_");
    ExpectRoom(0, "a3-b2-c1-d1");
    ExpectRoom(1, "a1-_-c4-_");
    // The shop's style sheet reaches neither the picture nor the pickers.
    EXPECT_EQ(
        Browser().Evaluate(Room(0) + ".getElementById('picture').getBoundingClientRect().width"),
        1200);
    EXPECT_EQ(
        Browser().Evaluate("getComputedStyle(" + Room(0) + ".querySelector('fieldset')).display"),
        "block");
    EXPECT_EQ(
        Browser().Evaluate("getComputedStyle(" + Room(1) + ".getElementById('pickers')).display"),
        "none")
        << "controls=none shows no pickers";
    EXPECT_EQ(Text(Room(1) + ".getElementById('reset').textContent"), "Zurücksetzen");

    // A choice in the first room changes it alone, and tells the shop's page.
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-0\"]')[0].click()");
    WaitForDesign(0, "a1-b2-c1-d1");
    ExpectRoom(0, "a1-b2-c1-d1");
    WaitForDesign(1, "a1-_-c4-_");
    ExpectRoom(1, "a1-_-c4-_");
    const json changes = Browser().Evaluate("window.changes");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "first a1-b2-c1-d1 -");
    EXPECT_EQ(Browser().Evaluate("location.hash"), "") << "a room without `address` keeps it";
    // The design attribute changes the design too.
    Browser().Evaluate("document.getElementById('second').setAttribute('design', '_-b1-_-d1')");
    WaitForDesign(1, "_-b1-_-d1");
    ExpectRoom(1, "_-b1-_-d1");

    // Share: the Web Share API where there is one, else the address copied (or, when the
    // clipboard is refused, shown to copy by hand).
    const std::string shared = Server().Address() + "#a1-b2-c1-d1";
    EXPECT_EQ(Text("document.getElementById('first').shareAddress"), shared);
    if (Browser().Evaluate("typeof navigator.share").get<std::string>() == "undefined") {
        Browser().Evaluate(Room(0) + ".getElementById('share').click()");
        Browser().WaitUntil(Room(0) + ".querySelector('.status').textContent !== ''");
        const std::string status = Text(Room(0) + ".querySelector('.status').textContent");
        EXPECT_TRUE(status == "Link copied" || status == shared) << status;
    }

    for (const StaticServer::Sent& sent : Server().Requests()) {
        EXPECT_EQ(sent.status, 200) << sent.path;
    }
    ExpectNothingRefused();
    // A shared link opens its design in the rooms of its scene.
    Browser().Open("about:blank");
    Browser().WaitUntil("location.href === 'about:blank'");
    Browser().Open(shared);
    WaitForDesign(0, "a1-b2-c1-d1");
    WaitForDesign(1, "a1-b2-c1-d1");
    // The watch sees what the policy refuses: a <style> element in the shadow root.
    Browser().Evaluate(
        "(() => { const s = document.createElement('style');"
        " s.textContent = 'p { color: red }'; " +
        Room(0) + ".appendChild(s); })()");
    Browser().WaitUntil("window.violations.length === 1");
}

TEST_F(WebEmbedTest, TheSitesOwnPageWorksUnderTheStrictPolicy) {
    ExportShop(GreyScene());
    Browser().Open(Server().Address() + "room/index.html#a2-b1-c3-d1");
    WaitForDesign(0, "a2-b1-c3-d1");
    ExpectRoom(0, "a2-b1-c3-d1");
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-2\"]')[0].click()");
    WaitForDesign(0, "a2-b1-c1-d1");
    EXPECT_EQ(Browser().Evaluate("location.hash"), "#a2-b1-c1-d1");
    Browser().Open(Server().Address() + "room/embed.html");
    WaitForDesign(0, "_-_-_-_");
    ExpectNothingRefused();
}

// The shop's name, logo, colour and link come from the library, and without them nothing
// names anyone: no branding of ours.
TEST_F(WebEmbedTest, TheShopOfTheLibraryShowsAndNothingElseBrandsTheRoom) {
    std::vector<scenebytes::Resource> resources = scenebytes::DescribedSceneResources(GreyScene());
    const std::string name = "Pretend <b>Kitchens</b> & \"Co\"";
    resources.push_back(
        {"shop", "txt",
         scene::EncodeShop({name, 0xC01C28, "https://kitchens.example/", "shop-logo"})});
    resources.push_back({"shop-logo", "bmp", scenebytes::BitmapFile({24, 12}, [](int x, int) {
                             return x < 12 ? 0xC01C28u : 0xFFFFFFu;
                         })});
    ExportShop(scenebytes::LibraryFile(resources));
    Write("shop/index.html",
          ShopPage("<decor-room src=\"room/scene.json\"></decor-room>"
                   "<decor-room id=\"first\" src=\"room/scene.json\"></decor-room>"));
    const auto accent = [&](int room) {
        return Text("getComputedStyle(" + Room(room) +
                    ".querySelector('.picker')).getPropertyValue('--accent').trim()");
    };
    for (const std::string& address :
         {Server().Address(), Server().Address() + "room/index.html",
          "file://" + (dir_ / "shop" / "room" / "index.html").string()}) {
        SCOPED_TRACE(address);
        Browser().Open(address);
        WaitForDesign(0, "_-_-_-_");
        EXPECT_EQ(Browser().Evaluate(Room(0) + ".querySelector('.shop').hidden"), false);
        EXPECT_EQ(Text(Room(0) + ".querySelector('.shop span').textContent"), name);
        EXPECT_EQ(Text(Room(0) + ".querySelector('.shop a').href"), "https://kitchens.example/");
        Browser().WaitUntil(Room(0) + ".querySelector('.shop img').naturalWidth === 24");
        EXPECT_EQ(accent(0), "#C01C28") << "the library's colour";
    }
    Browser().Open(Server().Address());
    WaitForDesign(1, "_-_-_-_");
    EXPECT_EQ(accent(1), "#2a7a3a") << "the page's own colour wins";
    ExpectNothingRefused();

    ExportShop(GreyScene());
    Browser().Open(Server().Address());
    WaitForDesign(0, "_-_-_-_");
    EXPECT_EQ(Browser().Evaluate(Room(0) + ".querySelector('.shop').hidden"), true);
    EXPECT_EQ(Browser().Evaluate(Room(0) + ".querySelector('.try').hidden"), true)
        << "no finish has a swatch to try";
    EXPECT_EQ(Browser().Evaluate("/decor|suite/i.test(" + Room(0) + ".textContent + " + Room(0) +
                                 ".querySelector('canvas').getAttribute('aria-label'))"),
              false);
}

// The picture halved in each direction, each pixel the mean of its 2 x 2 block.
Pixels Halved(const Pixels& full, int width, int height) {
    Pixels half;
    for (int y = 0; y + 1 < height; y += 2) {
        for (int x = 0; x + 1 < width; x += 2) {
            std::uint32_t pixel = 0;
            for (const int shift : {0, 8, 16}) {
                std::uint32_t sum = 0;
                for (const int at : {y * width + x, y * width + x + 1, (y + 1) * width + x,
                                     (y + 1) * width + x + 1}) {
                    sum += (full[std::size_t(at)] >> shift) & 0xFF;
                }
                pixel |= ((sum + 2) / 4) << shift;
            }
            half.push_back(pixel);
        }
    }
    return half;
}

double Psnr(const Pixels& a, const Pixels& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            const double d = double((a[i] >> shift) & 0xFF) - double((b[i] >> shift) & 0xFF);
            squares += d * d;
        }
    }
    return 10 * std::log10(255.0 * 255.0 * 3 * double(a.size()) / std::max(squares, 1e-9));
}

// A phone (390 x 844 CSS pixels at device scale 3) shows the 1200-pixel picture about 1100
// device pixels wide: it fetches the 600-pixel level and no full picture, a finish's layer
// only once chosen; at device scale 1 and 1:1 the picture is the renderer's again.
TEST_F(WebEmbedTest, APhoneFetchesTheLevelForItsDevicePixelsAndEachFinishWhenChosen) {
    ExportShop(GreyScene());
    Write("shop/index.html", ShopPage("<decor-room src=\"room/scene.json\"></decor-room>"));
    Browser().Call("Emulation.setDeviceMetricsOverride",
                   {{"width", 390}, {"height", 844}, {"deviceScaleFactor", 3}, {"mobile", true}});
    Browser().Open(Server().Address());
    WaitForDesign(0, "_-_-_-_");
    EXPECT_EQ(Browser().Evaluate(Room(0) + ".getElementById('picture').dataset.level"), "1");
    const auto fetched = [&](const std::string& prefix) {
        int count = 0;
        for (const StaticServer::Sent& sent : Server().Requests()) {
            count += sent.path.starts_with(prefix) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(fetched("/room/levels/2/base."), 1);
    EXPECT_EQ(fetched("/room/base.png"), 0);
    EXPECT_EQ(fetched("/room/levels/2/1-"), 0) << "no finish before it is chosen";
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-0\"]')[1].click()");
    WaitForDesign(0, "a2-_-_-_");
    EXPECT_EQ(fetched("/room/levels/2/1-2."), 1);
    EXPECT_EQ(fetched("/room/cutouts/"), 0);
    const Picture shown = CanvasPixels(Browser(), Room(0) + ".getElementById('picture')");
    ASSERT_EQ(shown.width, 600);
    ASSERT_EQ(shown.height, 400);
    // Exactly the level's files as libwebp and libpng decode them, the layer drawn over the
    // base with its alpha (a browser keeps the pictures premultiplied and rounds the blend its
    // own way: two levels at most).
    const json scene = json::parse(Slurp("shop/room/scene.json"));
    const json& layer = scene["surfaces"][0]["finishes"][1]["levels"][0];
    const codec::AlphaPicture base =
        DecodeAlphaPicture(Slurp("shop/room/" + scene["levels"][0]["base"].get<std::string>()));
    const codec::AlphaPicture laid =
        DecodeAlphaPicture(Slurp("shop/room/" + layer["file"].get<std::string>()));
    ASSERT_EQ(base.width, 600);
    ASSERT_EQ(laid.width, layer["width"].get<int>());
    int worst = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 600; ++x) {
            const std::uint32_t b = base.pixels[std::size_t(y * 600 + x)];
            std::uint32_t l = 0;
            const int u = x - layer["x"].get<int>();
            const int v = y - layer["y"].get<int>();
            if (u >= 0 && v >= 0 && u < laid.width && v < laid.height) {
                l = laid.pixels[std::size_t(v * laid.width + u)];
            }
            const double alpha = (l >> 24) / 255.0;
            for (const int shift : {0, 8, 16}) {
                const double expected =
                    alpha * ((l >> shift) & 0xFF) + (1 - alpha) * ((b >> shift) & 0xFF);
                const double got = (shown.pixels[std::size_t(y * 600 + x)] >> shift) & 0xFF;
                worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - expected))));
            }
        }
    }
    EXPECT_LE(worst, 2);
    // Against the renderer's picture halved: the lossy files' loss (WebP keeps colour at half
    // resolution, which these patterns of sharp colour feel).
    const double psnr = Psnr(shown.pixels, Halved(Rendered("a2-_-_-_"), 1200, 800));
    EXPECT_GE(psnr, 20.0);
    std::cout << "the 600-pixel level of a2-_-_-_ against the renderer's halved: " << psnr
              << " dB\n";
    // Chosen again, the layer is not fetched again.
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-0\"]')[0].click()");
    WaitForDesign(0, "a1-_-_-_");
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-0\"]')[1].click()");
    WaitForDesign(0, "a2-_-_-_");
    EXPECT_EQ(fetched("/room/levels/2/1-2."), 1);

    Browser().Resize(1400, 1000);  // device scale 1, the picture shown 1:1
    Browser().WaitUntil(Room(0) + ".getElementById('picture').dataset.level === '0'");
    WaitForDesign(0, "a2-_-_-_");
    ExpectRoom(0, "a2-_-_-_");
    ExpectNothingRefused();
}

// Names from a library are text wherever they go: in scene.js, in scene.json, in the page.
TEST_F(WebEmbedTest, HostileNamesShowAsTextAndLinksOtherThanWebOnesAreDropped) {
    scenebytes::TestScene scene = GreyScene();
    const std::string image = "<img src=x onerror=\"window.pwned=1\">";
    const std::string quotes = "\"Oak\" & 'Ash' \\ `x`";
    const std::string script = "</script><script>window.pwned=2</script>";
    scene.surfaces[0].tabName = image;
    scene.surfaces[1].displayName = quotes;
    scene.surfaces[2].finishes[0].name = script;
    scene.surfaces[2].finishes[1].name = quotes;
    ExportShop(scene);
    // Product links and prices as the library's product data gives them (WebQuote.h).
    json data = json::parse(Slurp("shop/room/scene.json"));
    data["quote"] = {{"currency", "EUR"}, {"minorDigits", 2}, {"taxMillionths", nullptr}};
    json& rug = data["surfaces"][2]["finishes"];
    rug[0]["quote"] = {{"link", "javascript:window.pwned=3"}, {"amount_minor", 123450}};
    rug[0]["product"] = {
        {"link", "javascript:window.pwned=5"}, {"price_minor", 1000}, {"unit", "m2"}};
    rug[1]["quote"] = {{"link", "https://shop.example/rug/2"}, {"amount_minor", 9900}};
    rug[2]["quote"] = {{"link", "data:text/html,<script>window.pwned=4</script>"},
                       {"amount_minor", nullptr}};
    Write("shop/room/scene.json", data.dump());
    Write("shop/index.html", ShopPage("<decor-room id=\"first\" src=\"room/scene.json\" "
                                      "design=\"_-_-c1-_\" lang=\"de\"></decor-room>"));

    for (const std::string& address :
         {Server().Address() + "room/index.html#_-_-c1-_", Server().Address()}) {
        SCOPED_TRACE(address);
        Browser().Open(address);
        WaitForDesign(0, "_-_-c1-_");
        EXPECT_EQ(Text(Room(0) + ".querySelector('legend').textContent"), image);
        EXPECT_EQ(Text(Room(0) + ".querySelectorAll('fieldset')[1].title"), quotes);
        EXPECT_EQ(
            Text(Room(0) + ".querySelectorAll('fieldset')[2].querySelector('.name').textContent"),
            script);
        EXPECT_TRUE(Text(Room(0) + ".getElementById('picture').getAttribute('aria-label')")
                        .ends_with(" Rug surface: " + script));
        // Only the thumbnails are pictures; nothing ran.
        EXPECT_EQ(
            Browser().Evaluate(Room(0) + ".querySelectorAll('img:not([src*=\"thumbnails/\"])')"
                                         ".length"),
            0);
        EXPECT_EQ(Browser().Evaluate("document.querySelectorAll('img, script:not([src])').length"),
                  0);
        EXPECT_EQ(Browser().Evaluate("typeof window.pwned"), "undefined");
        ExpectNothingRefused();
    }
    // The element read scene.json: one link kept, the price in the page's language.
    EXPECT_EQ(
        Browser().Evaluate("Array.from(" + Room(0) + ".querySelectorAll('a')).map((a) => a.href)"),
        json::array({"https://shop.example/rug/2"}));
    const std::string quote = Text(Room(0) + ".getElementById('quote').textContent");
    EXPECT_NE(quote.find("1.234,50"), std::string::npos) << quote;
    EXPECT_NE(quote.find("€"), std::string::npos) << quote;
    Browser().Evaluate(Room(0) + ".querySelectorAll('input[name=\"surface-2\"]')[1].click()");
    WaitForDesign(0, "_-_-c2-_");
    EXPECT_EQ(Browser().Evaluate("window.changes").back(), "first _-_-c2-_ 99");
}

// A scene.json that is broken, or points outside the site, is refused with a message in the
// element naming what is wrong.
struct BrokenScene {
    const char* pointer;  // what is changed in a good scene.json; "" replaces it all
    const char* value;    // JSON, or for "" any text
    const char* message;  // part of what the element says
};

const BrokenScene kBrokenScenes[] = {
    {"", "{\"width\": 1200, \"height\"", "room/broken.json is not JSON"},
    {"", "[1, 2]", "it holds no scene"},
    {"/width", "\"wide\"", "width is not a whole number from 1 to 30000"},
    {"/height", "0", "height is not a whole number from 1 to 30000"},
    {"/base", "\"../../secret.png\"", "base is not a file of the site"},
    {"/base", "\"https://elsewhere.example/base.png\"", "base is not a file of the site"},
    {"/base", "\"/base.png\"", "base is not a file of the site"},
    {"/base", "\"missing.png\"", "cannot load the picture"},
    {"/surfaces", "{}", "surfaces is not a list"},
    {"/surfaces/1/name", "{\"html\": \"<b>\"}", "surfaces[1].name is not text"},
    {"/surfaces/0/finishes/1/code", "\"a2<b>\"",
     "surfaces[0].finishes[1].code is not a finish code"},
    {"/surfaces/3/finishes/0/cutout/x", "1199", "surfaces[3].finishes[0].cutout.x is not a whole"},
    {"/surfaces/3/finishes/0/cutout/png", "\"..\\/x.png\"", "cutout.png is not a file of the site"},
    {"/surfaces/2/finishes/0/quote", "-1", "surfaces[2].finishes[0].quote is not a quote line"},
    {"/surfaces/2/finishes/0/quote/amount_minor", "-1",
     "surfaces[2].finishes[0].quote.amount_minor is not a whole number"},
    {"/surfaces/2/finishes/0/quote/unit", "\"barrel\"",
     "surfaces[2].finishes[0].quote.unit is not a unit"},
    {"/quote/currency", "\"euro\"", "quote.currency is not a currency code"},
    {"/quote", "{\"currency\": \"EUR\", \"minorDigits\": 9}",
     "quote.minorDigits is not a whole number from 0 to 4"},
    {"/surfaces/2/finishes/1/product", "{\"price_minor\": 5, \"unit\": \"tin\"}",
     "surfaces[2].finishes[1].product.unit is not a unit"},
};

TEST_F(WebEmbedTest, ABrokenSceneShowsWhatIsWrongInTheElement) {
    ExportShop(GreyScene());
    const json good = json::parse(Slurp("shop/room/scene.json"));
    Write("shop/index.html", ShopPage("<decor-room src=\"room/broken.json\"></decor-room>"));
    Write("shop/missing.html", ShopPage("<decor-room src=\"room/none.json\"></decor-room>"));
    const auto expectMessage = [&](const std::string& page, const std::string& message) {
        Browser().Open("about:blank");
        Browser().WaitUntil("location.href === 'about:blank'");
        Browser().Open(Server().Address() + page);
        Browser().WaitUntil(
            "(() => { const r = document.querySelector('decor-room');"
            " return r && r.shadowRoot.getElementById('message').textContent "
            "!== ''; })()");
        const std::string shown = Text(Room(0) + ".getElementById('message').textContent");
        EXPECT_TRUE(shown.starts_with("The scene cannot be shown: ")) << shown;
        EXPECT_NE(shown.find(message), std::string::npos) << shown;
        EXPECT_EQ(Browser().Evaluate(Room(0) + ".getElementById('message').hidden"), false);
        ExpectNothingRefused();
    };
    for (const BrokenScene& broken : kBrokenScenes) {
        SCOPED_TRACE(std::string(broken.pointer) + " = " + broken.value);
        std::string text = broken.value;
        if (*broken.pointer != '\0') {
            json scene = good;
            scene[json::json_pointer(broken.pointer)] = json::parse(broken.value);
            text = scene.dump();
        }
        Write("shop/room/broken.json", text);
        expectMessage("index.html", broken.message);
    }
    expectMessage("missing.html", "cannot read room/none.json (404)");
}

}  // namespace
