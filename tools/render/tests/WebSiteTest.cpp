// The web site decorrender --web writes, in a real headless Chromium driven through its
// DevTools protocol: designs opened by address, by clicks and by keys compose exactly the
// picture of the scene module's composer and of the mask formula, from file:// and from a
// web server on 127.0.0.1; the accessibility tree names every picker and finish.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <thread>

#include "BrowserPictures.h"
#include "HeadlessBrowser.h"
#include "StaticServer.h"
#include "codec/PictureReader.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Bitmap.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "testsupport/DescribedSceneBytes.h"
#include "testsupport/ProgramRunner.h"
#include "testsupport/ScratchFolderTest.h"
#include "tools/render/SceneLibrary.h"

namespace {

using nlohmann::json;

// Upper bound, in bytes of response bodies, for all that the server has sent by the time the first
// picture is checked; the total must stay below it.
constexpr std::int64_t kFirstViewLimit = 1'500'000;

// The design's picture as the scene module composes it, which is what decorview shows.
Pixels ComposerPicture(const std::string& library, const std::string& code) {
    const render::SceneLibrary scene(library);
    scene::DesignComposer composer(scene.Description(), &scene.Collection(), scene.BasePicture());
    const TBitmap& picture = composer.Compose(scene.ParseCode(code));
    return Pixels(picture.Pixels(), picture.Pixels() + picture.PixelCount());
}

// The four-surface scene with masks a browser can compose.
scenebytes::TestScene FourSurfaces() {
    scenebytes::TestScene scene = scenebytes::FourSurfaceScene();
    scene.blackAndWhiteMasks = true;
    return scene;
}

class WebSiteTest : public ScratchFolderTest {
  protected:
    // Writes the site of the library into the test's folder "site"; returns the library.
    std::string Export(const std::string& library) {
        const ProgramResult result =
            RunProgram(DECORRENDER_PROGRAM, {library, "--web", "site"}, dir_.string());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return library;
    }
    // The demo's library is read from a copy: the kitchen generator's tests read the built
    // file while these run, and our programs hold a library they open for themselves.
    std::string ExportDemo() {
        const std::filesystem::path copy = dir_ / "TolvarKitchen.zrl";
        std::filesystem::copy_file(DEMO_LIBRARY, copy);
        return Export(copy.string());
    }
    std::string ExportFourSurfaces() {
        Write("four.zrl", scenebytes::DescribedSceneLibrary(FourSurfaces()));
        return Export(Path("four.zrl"));
    }
    // Exports the four surfaces, opens their site from the disk in a browser of the size
    // given and waits for the room with no finish chosen.
    void OpenFourSurfaces(int width = 1400, int height = 1000) {
        ExportFourSurfaces();
        Browser(width, height).Open(DiskAddress());
        WaitForDesign("_-_-_-_");
    }
    // The four surfaces' room with no finish chosen: the photograph as it is.
    static Pixels BareFourSurfaces() {
        return scenebytes::FormulaPictureOf(FourSurfaces(), {-1, -1, -1, -1});
    }
    std::string DiskAddress() const { return "file://" + (dir_ / "site" / "index.html").string(); }

    HeadlessBrowser& Browser(int width = 1400, int height = 1000) {
        if (!browser_) {
            browser_ = std::make_unique<HeadlessBrowser>(Path("profile"), width, height);
            // What the canvas showed when the page said it was loaded.
            browser_->Call("Page.addScriptToEvaluateOnNewDocument",
                           {{"source",
                             "addEventListener('load', () => { window.designAtLoad = "
                             "document.querySelector('decor-room').shadowRoot.getElementById('"
                             "picture').dataset.design || ''; });"}});
        }
        return *browser_;
    }
    // Expects the page to have drawn the design of code before its load event.
    void ExpectDrawnAtLoad(const std::string& code) {
        Browser().WaitUntil("window.designAtLoad !== undefined");
        EXPECT_EQ(Browser().Evaluate("window.designAtLoad"), code);
    }

    // Waits until the canvas shows the design of code (the page's own spelling of it).
    void WaitForDesign(const std::string& code) {
        Browser().WaitUntil(
            "document.querySelector('decor-room').shadowRoot.getElementById('picture').dataset."
            "design === " +
            json(code).dump());
    }
    // Loads the page afresh at address with the design code in its fragment and waits for
    // it (a new fragment alone would only change the page that is open).
    void OpenDesign(const std::string& address, const std::string& code, const std::string& shown) {
        Browser().Open("about:blank");
        Browser().WaitUntil("location.href === 'about:blank'");
        Browser().Open(address + "#" + code);
        WaitForDesign(shown);
    }

    Picture CanvasPicture() {
        return CanvasPixels(
            Browser(), "document.querySelector('decor-room').shadowRoot.getElementById('picture')");
    }

    void ExpectCanvas(const Pixels& expected, const std::string& what) {
        const Picture shown = CanvasPicture();
        // An ASSERT in a helper leaves only the helper, so the calling test goes on. Within it the
        // loop stops at the first wrong pixel instead of printing one failure for each of them.
        ASSERT_EQ(shown.pixels.size(), expected.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(shown.pixels[i], expected[i])
                << what << " at (" << i % shown.width << ", " << i / shown.width << ")";
        }
    }

    // The centre of finish row's thumbnail in surface's picker, scrolled into view.
    std::pair<double, double> FinishCentre(int surface, int row) {
        const json at = Browser().Evaluate(
            "(() => { const l = "
            "document.querySelector('decor-room').shadowRoot.querySelectorAll('input[name="
            "\"surface-" +
            std::to_string(surface) + "\"]')[" + std::to_string(row) +
            "].parentElement; l.scrollIntoView({block: 'center'});"
            " const r = l.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; "
            "})()");
        return {at[0].get<double>(), at[1].get<double>()};
    }
    void ClickFinish(int surface, int row) {
        const auto [x, y] = FinishCentre(surface, row);
        Browser().Click(x, y);
    }
    std::string Hash() { return Browser().Evaluate("location.hash").get<std::string>(); }
    std::string Focused() {
        return Browser()
            .Evaluate(
                "(() => { const e = document.querySelector('decor-room').shadowRoot.activeElement "
                "||"
                " document.activeElement;"
                " return e.name ? e.name + '/' + e.value : e.id || e.tagName; })()")
            .get<std::string>();
    }

    std::unique_ptr<HeadlessBrowser> browser_;
};

// The expected picture is composed from the shown code, while the address gets the asked one; the
// rows where the two differ test the page's reading of loose spellings.
struct DemoDesign {
    const char* asked;  // in the address
    const char* shown;  // the page's code for it
};

const DemoDesign kDemoDesigns[] = {
    {"c14-t4-f04", "c14-t4-f04"},
    {"C45-T9-F4", "c45-t9-f04"},  // letter case and fewer zeros as
                                  // decorview takes them
    {"c23-_-f12", "c23-_-f12"},
    {"_-t1-_", "_-t1-_"},
    {"_-_-_", "_-_-_"},
    {"c12-t7-f17", "c12-t7-f17"},
};

TEST_F(WebSiteTest, DemoDesignsByAddressFromDiskEqualTheComposer) {
    const std::string library = ExportDemo();
    for (const DemoDesign& design : kDemoDesigns) {
        OpenDesign(DiskAddress(), design.asked, design.shown);
        ExpectDrawnAtLoad(design.shown);
        ExpectCanvas(ComposerPicture(library, design.shown), design.asked);
    }
    // A new fragment in the same page, and the back button.
    Browser().Evaluate("location.hash = 'c31-t2-f07'");
    WaitForDesign("c31-t2-f07");
    ExpectCanvas(ComposerPicture(library, "c31-t2-f07"), "c31-t2-f07 by fragment");
    Browser().Evaluate("history.back()");
    WaitForDesign(kDemoDesigns[std::size(kDemoDesigns) - 1].shown);
    ExpectCanvas(ComposerPicture(library, "c12-t7-f17"), "back");
}

TEST_F(WebSiteTest, DemoFromALocalServerFetchesLittleBeforeTheFirstPicture) {
    const std::string library = ExportDemo();
    StaticServer server(dir_ / "site");
    Browser().Open(server.Address());
    WaitForDesign("_-_-_");
    ExpectDrawnAtLoad("_-_-_");
    std::int64_t firstView = 0;
    for (const StaticServer::Sent& sent : server.Requests()) {
        const std::string& p = sent.path;
        EXPECT_TRUE(p == "/" || p == "/decor-room.js" || p == "/decor.css" || p == "/scene.js" ||
                    p == "/base.png" || p.starts_with("/thumbnails/"))
            << p << " fetched before the first picture";
        EXPECT_EQ(sent.status, 200) << p;
        firstView += sent.bytes;
    }
    EXPECT_LT(firstView, kFirstViewLimit);
    std::cout << "first view of the demo from a web server: " << firstView << " bytes in "
              << server.Requests().size() << " files\n";
    ExpectCanvas(ComposerPicture(library, "_-_-_"), "the base picture");

    ClickFinish(0, 2);  // the third thumbnail: Smoked walnut
    WaitForDesign("c12-_-_");
    ClickFinish(2, 16);
    WaitForDesign("c12-_-f17");
    ExpectCanvas(ComposerPicture(library, "c12-_-f17"), "c12-_-f17 by clicks");
    const std::vector<StaticServer::Sent> all = server.Requests();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [](const auto& s) { return s.path == "/cutouts/3-17.png"; }));

    OpenDesign(server.Address(), "c45-t9-f1", "c45-t9-f01");
    ExpectDrawnAtLoad("c45-t9-f01");
    ExpectCanvas(ComposerPicture(library, "c45-t9-f01"), "c45-t9-f01 by address");
}

// Finishes chosen one after the other, each with the design code the page then shows.
struct Click {
    int surface;
    int row;
    const char* code;
};

// Each code builds on all the clicks before it, so rows cannot be reordered or removed alone.
// Surface 3 is chosen before surface 2, and the last two clicks replace finishes already chosen,
// which ends at rows 2, 0, 3, 0, that is a3-b1-c4-d1.
const Click kClicks[] = {
    {0, 1, "a2-_-_-_"},   {1, 1, "a2-b2-_-_"},  // the door overlaps the walls; b2 falls short
    {3, 0, "a2-b2-_-d1"}, {2, 3, "a2-b2-c4-d1"}, {0, 2, "a3-b2-c4-d1"}, {1, 0, "a3-b1-c4-d1"},
};

TEST_F(WebSiteTest, SecondSceneByClicksEqualsTheFormulaFromDiskAndServer) {
    const std::string library = ExportFourSurfaces();
    StaticServer server(dir_ / "site");
    for (const std::string& address : {DiskAddress(), server.Address()}) {
        SCOPED_TRACE(address);
        Browser().Open(address);
        WaitForDesign("_-_-_-_");
        std::vector<int> rows(4, -1);
        for (const Click& click : kClicks) {
            ClickFinish(click.surface, click.row);
            WaitForDesign(click.code);
            EXPECT_EQ(Hash(), std::string("#") + click.code);
            rows[static_cast<std::size_t>(click.surface)] = click.row;
            const Pixels formula = scenebytes::FormulaPictureOf(FourSurfaces(), rows);
            EXPECT_EQ(formula, ComposerPicture(library, click.code)) << click.code;
            ExpectCanvas(formula, click.code);
        }
        Browser().Evaluate(
            "document.querySelector('decor-room').shadowRoot.getElementById('reset').click()");
        WaitForDesign("_-_-_-_");
        ExpectCanvas(BareFourSurfaces(), "reset");
    }
}

TEST_F(WebSiteTest, KeyboardAloneReachesEveryPickerAndTheBackButtonUndoes) {
    OpenFourSurfaces();
    const char* chosen[] = {"a2-_-_-_", "a2-b2-_-_", "a2-b2-c2-_", "a2-b2-c2-d1"};
    for (int s = 0; s < 4; ++s) {
        const std::string picker = "surface-" + std::to_string(s) + "/";
        for (int tab = 0; tab < 12 && !Focused().starts_with(picker); ++tab) {
            Browser().PressKey("Tab");
        }
        ASSERT_TRUE(Focused().starts_with(picker)) << "Tab does not reach picker " << s;
        const std::string first = Focused();
        if (s < 3) {
            Browser().PressKey("ArrowRight");
            EXPECT_NE(Focused(), first) << "the arrow moves to the next finish";
            EXPECT_EQ(Hash(), s == 0 ? "" : std::string("#") + chosen[s - 1])
                << "an arrow alone chooses nothing";
        } else {
            // One finish: the arrow comes back to it.
            Browser().PressKey("ArrowRight");
            EXPECT_EQ(Focused(), first);
        }
        Browser().PressKey(s % 2 == 0 ? "Enter" : " ");
        WaitForDesign(chosen[s]);
    }
    ExpectCanvas(scenebytes::FormulaPictureOf(FourSurfaces(), {1, 1, 1, 0}), "by keys");
    for (int s = 2; s >= 0; --s) {
        Browser().Evaluate("history.back()");
        WaitForDesign(chosen[s]);
    }
    Browser().Evaluate("history.back()");
    WaitForDesign("_-_-_-_");
    ExpectCanvas(BareFourSurfaces(), "undone");
}

TEST_F(WebSiteTest, AccessibilityTreeNamesEverySurfaceAndFinish) {
    OpenFourSurfaces();
    Browser().Call("Accessibility.enable");
    const json tree = Browser().Call("Accessibility.getFullAXTree");
    std::set<std::pair<std::string, std::string>> named;  // role, name
    for (const json& node : tree.at("nodes")) {
        if (node.contains("role") && node.contains("name")) {
            named.insert({node["role"].value("value", ""), node["name"].value("value", "")});
        }
    }
    for (const scenebytes::TestSurface& surface : FourSurfaces().surfaces) {
        EXPECT_TRUE(named.contains({"radiogroup", surface.tabName})) << surface.tabName;
        for (const scenebytes::TestFinish& finish : surface.finishes) {
            EXPECT_TRUE(named.contains({"radio", finish.name})) << finish.name;
        }
    }
    for (const char* button : {"Reset", "Hold to compare", "Save picture"}) {
        EXPECT_TRUE(named.contains({"button", button})) << button;
    }
}

TEST_F(WebSiteTest, PictureShrinksToAPhoneAndNeverGrowsPastItsSize) {
    OpenFourSurfaces(1600, 1000);
    EXPECT_EQ(Browser().Evaluate("document.querySelector('decor-room').shadowRoot.getElementById('"
                                 "picture').getBoundingClientRect().width"),
              1200);
    // A screenshot at device scale 1 holds the picture's own pixels.
    const json box = Browser().Evaluate(
        "(() => { const r = "
        "document.querySelector('decor-room').shadowRoot.getElementById('picture')."
        "getBoundingClientRect();"
        " return [r.x, r.y]; })()");
    const json shot = Browser().Call(
        "Page.captureScreenshot",
        {{"format", "png"},
         {"clip", {{"x", box[0]}, {"y", box[1]}, {"width", 1200}, {"height", 800}, {"scale", 1}}}});
    EXPECT_EQ(DecodePng(Base64Decode(shot.at("data").get<std::string>()), 1200, 800),
              BareFourSurfaces());
    Browser().Resize(360, 740);
    Browser().WaitUntil(
        "document.querySelector('decor-room').shadowRoot.getElementById('picture')."
        "getBoundingClientRect().width <= 360");
    EXPECT_LE(Browser().Evaluate("document.documentElement.scrollWidth").get<int>(), 360);
    const json ratio = Browser().Evaluate(
        "(() => { const r = "
        "document.querySelector('decor-room').shadowRoot.getElementById('picture')."
        "getBoundingClientRect();"
        " return Math.abs(r.width / r.height - 1.5) < 0.01; })()");
    EXPECT_EQ(ratio, true) << "the picture keeps its shape";
    ClickFinish(2, 0);
    WaitForDesign("_-_-c1-_");
    ExpectCanvas(scenebytes::FormulaPictureOf(FourSurfaces(), {-1, -1, 0, -1}), "at 360 px");
}

TEST_F(WebSiteTest, HoldToCompareShowsTheBareRoomAndSaveWritesTheFullPicture) {
    const std::string library = ExportFourSurfaces();
    Browser().Open(DiskAddress() + "#a1-b2-c3-_");
    WaitForDesign("a1-b2-c3-_");
    const json at = Browser().Evaluate(
        "(() => { const r = "
        "document.querySelector('decor-room').shadowRoot.getElementById('compare')."
        "getBoundingClientRect();"
        " return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    Browser().Call("Input.dispatchMouseEvent",
                   {{"type", "mouseMoved"}, {"x", at[0]}, {"y", at[1]}});
    Browser().MouseButton(at[0].get<double>(), at[1].get<double>(), true);
    Browser().WaitUntil(
        "document.querySelector('decor-room').shadowRoot.getElementById('picture').dataset."
        "comparing === 'true'");
    ExpectCanvas(BareFourSurfaces(), "compare");
    Browser().MouseButton(at[0].get<double>(), at[1].get<double>(), false);
    WaitForDesign("a1-b2-c3-_");
    const Pixels design = scenebytes::FormulaPictureOf(FourSurfaces(), {0, 1, 2, -1});
    ExpectCanvas(design, "after compare");

    const std::filesystem::path downloads = dir_ / "downloads";
    std::filesystem::create_directories(downloads);
    Browser().CallBrowser("Browser.setDownloadBehavior",
                          {{"behavior", "allow"}, {"downloadPath", downloads.string()}});
    Browser().Evaluate(
        "document.querySelector('decor-room').shadowRoot.getElementById('save').click()");
    const std::filesystem::path saved = downloads / "a1-b2-c3-_.png";
    for (int wait = 0; wait < 200 && !std::filesystem::exists(saved); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(std::filesystem::exists(saved));
    const Pixels pixels = DecodePng(Slurp("downloads/a1-b2-c3-_.png"), 1200, 800);
    EXPECT_EQ(pixels, design);
}

// The quote under the picture holds decorrender quote's figures for the design on show,
// each finish linked to its product's page, and follows each click.
TEST_F(WebSiteTest, TheQuoteUnderThePictureAgreesWithDecorrenderQuote) {
    Write("priced.zrl", scenebytes::DescribedSceneLibraryWithProducts(FourSurfaces()));
    Export(Path("priced.zrl"));
    for (const char* code : {"a1-b1-c1-d1", "a1-_-_-_", "_-_-c1-_"}) {
        SCOPED_TRACE(code);
        OpenDesign(DiskAddress(), code, code);
        const ProgramResult r =
            RunProgram(DECORRENDER_PROGRAM, {"quote", "priced.zrl", "--design", code, "--json"},
                       dir_.string());
        ASSERT_EQ(r.status, 0) << r.err;
        const json quote = json::parse(r.out);
        const json shown = Browser().Evaluate(R"((() => {
            const section = document.querySelector('decor-room').shadowRoot.getElementById('quote');
            return {hidden: section.hidden, total: section.dataset.totalMinor,
                    text: section.innerText,
                    amounts: Array.from(section.querySelectorAll('tbody tr'))
                                  .map(row => row.dataset.amountMinor),
                    links: Array.from(section.querySelectorAll('a')).map(a => a.href),
                    totalShown: new Intl.NumberFormat(undefined, {style: 'currency',
                        currency: 'EUR'}).format(Number(section.dataset.totalMinor) / 100)};
        })())");
        EXPECT_FALSE(shown["hidden"].get<bool>());
        EXPECT_EQ(shown["total"], std::to_string(quote["total_minor"].get<std::int64_t>()));
        ASSERT_EQ(shown["amounts"].size(), quote["surfaces"].size());
        for (std::size_t i = 0; i < quote["surfaces"].size(); ++i) {
            const json& minor = quote["surfaces"][i]["amount_minor"];
            EXPECT_EQ(shown["amounts"][i],
                      minor.is_null() ? std::string() : std::to_string(minor.get<std::int64_t>()));
        }
        const std::string text = shown["text"].get<std::string>();
        EXPECT_NE(text.find(shown["totalShown"].get<std::string>()), std::string::npos) << text;
        if (std::string(code).find("c1") != std::string::npos) {
            EXPECT_NE(text.find("Rug finish 1 (TL-6060)"), std::string::npos) << text;
            EXPECT_NE(text.find("16 boxes"), std::string::npos) << text;
            EXPECT_EQ(shown["links"], json::array({"https://shop.example/tl-6060"}));
        }
    }
    // A click changes the design and the quote with it: the Walls' first finish added,
    // 49.95 + 638.40 = 688.35, and 20 % tax, 826.02.
    ClickFinish(0, 0);
    WaitForDesign("a1-_-c1-_");
    EXPECT_EQ(Browser().Evaluate("document.querySelector('decor-room').shadowRoot.getElementById('"
                                 "quote').dataset.totalMinor"),
              "82602");
}

// Each finish's picker shows what its product costs a unit and links its page, as the
// library's product data gives them; a finish without product data shows neither.
TEST_F(WebSiteTest, EachPickerShowsItsProductsPriceAndLink) {
    Write("priced.zrl", scenebytes::DescribedSceneLibraryWithProducts(FourSurfaces()));
    Export(Path("priced.zrl"));
    const json data = json::parse(Slurp("site/scene.json"));
    EXPECT_EQ(data["surfaces"][2]["finishes"][0]["product"],
              json({{"code", "TL-6060"},
                    {"link", "https://shop.example/tl-6060"},
                    {"price", "39.90"},
                    {"price_minor", 3990},
                    {"unit", "box"}}));
    EXPECT_TRUE(data["surfaces"][1]["finishes"][0]["product"].is_null());
    for (const std::string lang : {"en", "de"}) {
        SCOPED_TRACE(lang);
        OpenDesign(DiskAddress(), "_-_-_-_", "_-_-_-_");
        if (lang != "en") {
            Browser().Evaluate("document.querySelector('decor-room').setAttribute('lang', '" +
                               lang + "')");
        }
        const json shown = Browser().Evaluate(R"((() => {
            const room = document.querySelector('decor-room');
            const money = (minor) => new Intl.NumberFormat(room.getAttribute('lang') || 'en',
                {style: 'currency', currency: 'EUR'}).format(minor / 100);
            return {
                finishes: Array.from(room.shadowRoot.querySelectorAll('.finish')).map((f) => [
                    f.querySelector('input').value,
                    f.querySelector('.price') ? f.querySelector('.price').textContent : null,
                    Array.from(f.querySelectorAll('a')).map((a) => a.href)]),
                walls: money(999), rug: money(3990)};
        })())");
        const std::string perBox = lang == "de" ? " / Karton" : " / box";
        for (const json& finish : shown["finishes"]) {
            const std::string code = finish[0].get<std::string>();
            SCOPED_TRACE(code);
            if (code == "a1") {
                EXPECT_EQ(finish[1], shown["walls"].get<std::string>() + " / L");
                EXPECT_EQ(finish[2], json::array());
            } else if (code == "c1") {
                EXPECT_EQ(finish[1], shown["rug"].get<std::string>() + perBox);
                EXPECT_EQ(finish[2], json::array({"https://shop.example/tl-6060"}));
            } else {
                EXPECT_TRUE(finish[1].is_null());
                EXPECT_EQ(finish[2], json::array());
            }
        }
    }
}

TEST_F(WebSiteTest, ALibraryWithoutProductDataShowsNoQuote) {
    ExportFourSurfaces();
    OpenDesign(DiskAddress(), "a1-_-_-_", "a1-_-_-_");
    EXPECT_EQ(Browser().Evaluate(
                  "document.querySelector('decor-room').shadowRoot.getElementById('quote').hidden"),
              true);
}

TEST_F(WebSiteTest, AnUnknownCodeInTheAddressNamesTheValidFinishes) {
    ExportFourSurfaces();
    Browser().Open(DiskAddress() + "#a1-b7-_-_");
    WaitForDesign("_-_-_-_");
    EXPECT_EQ(Browser().Evaluate("document.querySelector('decor-room').shadowRoot.getElementById('"
                                 "message').textContent"),
              "Door has no finish b7; its finishes are b1, b2.");
    Browser().Open(DiskAddress() + "#a1");
    Browser().WaitUntil(
        "document.querySelector('decor-room').shadowRoot.getElementById('message').textContent."
        "includes('4 surfaces')");
}

// Designs of the four-surface scene as built, whose masks hold grey-green pixels that mix
// the picture's bits with the texture's: every finish of every surface alone, then
// together, where the door's mask overlaps the walls' (over both finishes of the door, one
// of which falls short of its mask) and the ceiling's spans the picture's width.
const char* const kMixedDesigns[] = {
    "_-_-_-_",   "a1-_-_-_",   "a2-_-_-_",    "a3-_-_-_",    "_-b1-_-_",    "_-b2-_-_",
    "_-_-c1-_",  "_-_-c2-_",   "_-_-c3-_",    "_-_-c4-_",    "_-_-_-d1",    "a1-b1-_-_",
    "a2-b2-_-_", "a3-b1-c2-_", "a1-b2-c4-d1", "a3-b2-c1-d1", "a2-b1-c3-d1",
};

// The page composes each design exactly as decorrender renders it, pixel for pixel, from
// the disk and from a web server: the mixed pixels by the page's copy of the rule.
TEST_F(WebSiteTest, PageEqualsDecorrenderOverMasksThatMixBits) {
    const scenebytes::TestScene scene = scenebytes::FourSurfaceScene();
    Write("grey.zrl", scenebytes::DescribedSceneLibrary(scene));
    Export(Path("grey.zrl"));
    const json data = json::parse(Slurp("site/scene.json"));
    for (const json& surface : data["surfaces"]) {
        EXPECT_TRUE(surface["finishes"][0].contains("mix")) << surface["name"] << " mixes no bit";
    }
    StaticServer server(dir_ / "site");
    for (const char* code : kMixedDesigns) {
        SCOPED_TRACE(code);
        const ProgramResult rendered = RunProgram(
            DECORRENDER_PROGRAM, {"grey.zrl", "-o", "design.png", "--design", code}, dir_.string());
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        const Pixels expected = DecodePng(Slurp("design.png"), 1200, 800);
        ASSERT_FALSE(expected.empty());
        const bool fromServer = code[0] == 'a' && code[2] == '3';
        OpenDesign(fromServer ? server.Address() : DiskAddress(), code, code);
        ExpectCanvas(expected, fromServer ? "from the server" : "from the disk");
    }
    // The same again by clicks in one page, where a mix lands on pictures drawn before.
    Browser().Open(DiskAddress());
    WaitForDesign("_-_-_-_");
    for (const Click& click : kClicks) {
        ClickFinish(click.surface, click.row);
        WaitForDesign(click.code);
    }
    ExpectCanvas(ComposerPicture(Path("grey.zrl"), kClicks[std::size(kClicks) - 1].code),
                 "by clicks");
}

// A finish without its texture is left out; one without its thumbnail keeps its place
// without a picture. Every cut-out is a PNG of alpha 0 and 255 only, of the size and at the
// place scene.json gives.
TEST_F(WebSiteTest, SceneDataFollowsWhatTheLibraryHolds) {
    scenebytes::TestScene scene = FourSurfaces();
    scene.surfaces[0].finishes[1].hasTexture = false;
    scene.surfaces[2].finishes[0].hasThumbnail = false;
    Write("holes.zrl", scenebytes::DescribedSceneLibrary(scene));
    Export("holes.zrl");
    const json data = json::parse(Slurp("site/scene.json"));
    EXPECT_EQ(data["width"], 1200);
    EXPECT_EQ(data["height"], 800);
    ASSERT_EQ(data["surfaces"].size(), 4u);
    const json& walls = data["surfaces"][0];
    EXPECT_EQ(walls["name"], "Walls");
    EXPECT_EQ(walls["displayName"], "Walls surface");
    ASSERT_EQ(walls["finishes"].size(), 2u);
    EXPECT_EQ(walls["finishes"][0]["code"], "a1");
    EXPECT_EQ(walls["finishes"][1]["code"], "a3");
    EXPECT_EQ(walls["finishes"][1]["name"], "Walls finish 3");
    EXPECT_EQ(walls["finishes"][1]["thumbnail"], "thumbnails/1-3.png");
    EXPECT_FALSE(data["surfaces"][2]["finishes"][0].contains("thumbnail"));

    int cutouts = 0;
    for (const json& surface : data["surfaces"]) {
        for (const json& finish : surface["finishes"]) {
            const json& cut = finish.at("cutout");
            const std::string png = Slurp("site/" + cut["png"].get<std::string>());
            const codec::AlphaPicture image = codec::ReadPngWithAlpha(
                std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
            EXPECT_EQ(image.width, cut["width"].get<int>()) << cut["png"];
            EXPECT_EQ(image.height, cut["height"].get<int>()) << cut["png"];
            for (const std::uint32_t pixel : image.pixels) {
                const std::uint32_t alpha = pixel >> 24;
                ASSERT_TRUE(alpha == 0 || alpha == 255) << cut["png"] << " alpha " << alpha;
            }
            ++cutouts;
        }
    }
    EXPECT_EQ(cutouts, 9);
    // The door's mask lies at (260, 180), its black pixels reach its left and top edges.
    EXPECT_EQ(data["surfaces"][1]["finishes"][0]["cutout"]["x"], 260);
    EXPECT_EQ(data["surfaces"][1]["finishes"][0]["cutout"]["y"], 180);

    Browser().Open(DiskAddress() + "#a2-_-_-_");
    Browser().WaitUntil(
        "document.querySelector('decor-room').shadowRoot.getElementById('message').textContent."
        "includes('a1, a3')");
    Browser().Open(DiskAddress() + "#a3-b2-c1-d1");
    WaitForDesign("a3-b2-c1-d1");
    ExpectCanvas(scenebytes::FormulaPictureOf(scene, {2, 1, 0, 0}), "a3-b2-c1-d1");
}

}  // namespace
