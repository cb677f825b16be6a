/*
 * Runs decorscene's two studio commands, one that writes a surface's mask and one that works out a
 * rectangle's proportions from its corners. RunStudioCommand picks the command's doc, folds the
 * corner words into one option value, parses against the doc's option list and hands the result to
 * RunMask or RunRectangle. Both check their options before they read the photograph, so a mistyped
 * number is told without any picture work. Bad input is thrown as an exception and reported by the
 * wrapper around the whole run; a refused ratio is an ordinary result with its own exit status.
 */
#include "tools/decorscene/StudioCommands.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/graphics/Bitmap.h"
#include "studio/MaskEditing.h"
#include "studio/MaskSession.h"
#include "studio/Photograph.h"
#include "studio/RectangleEstimate.h"
#include "tools/cli/Arguments.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"
#include "tools/cli/ReportErrors.h"

namespace decorscene {
namespace {

// The long names are looked up again as plain strings ("box", "inside", "corners" and so on) by
// the functions below, so renaming one here means changing its lookup too.
const OptionSpec kBox{"box", 0, true, "X0,Y0,X1,Y1", "the box around the surface (required)"};
const OptionSpec kInside{"inside", 0, true, "X,Y", "a point on the surface (once per point)"};
const OptionSpec kOutside{"outside", 0, true, "X,Y", "a point off the surface (once per point)"};
const OptionSpec kMaskOutput{"output", 'o', true, "MASK.png", "the mask to write (required)"};
const OptionSpec kCorners{"corners", 0, true, "X,Y X,Y X,Y X,Y",
                          "the rectangle's four corners (required)"};
const OptionSpec kWidth{"width", 0, true, "MM", "the rectangle's real width"};
const OptionSpec kHeight{"height", 0, true, "MM", "the rectangle's real height"};
const OptionSpec kJson{"json", 0, false, "", "answer as one JSON object"};

// The option list serves twice: the help is made from it and RunStudioCommand parses with it, so
// an option left out here is unknown to the parser as well.
CommandDoc MaskDoc() {
    return {
        "decorscene mask",
        "PHOTO",
        "Makes a surface's mask from a box around it and a few points on and off it.",
        "The mask follows the surface's own edges and leaves out what stands on\n"
        "it, as decorscene takes it: black on the surface, white elsewhere, the\n"
        "photograph's size (upright, by its Exif orientation). Positions are the\n"
        "photograph's pixels, x to the right and y down from its top-left corner.\n"
        "Nothing outside the box is surface.\n",
        {kBox, kInside, kOutside, kMaskOutput},
    };
}

// The text promises the JSON keys, the corner order and the exit status that RunRectangle
// produces; a change to its output has to be made here too.
CommandDoc RectangleDoc() {
    return {
        "decorscene rectangle",
        "PHOTO",
        "Tells a rectangle's width-to-height ratio from its four corners in a photograph.",
        "The corners are the pictures of (0, 0), (W, 0), (W, H) and (0, H) mm, in\n"
        "that order, as a manifest's corners key gives them. With one length the\n"
        "other follows, and the size in mm is told. The camera is taken to have\n"
        "square pixels and its centre at the photograph's centre; the focal length\n"
        "follows from the two vanishing points. A ratio that moves by more than 2 %\n"
        "when the corners move by half a pixel, parallel sides in one direction\n"
        "only, or corners of no rectangle give no ratio: the reason is told and the\n"
        "exit status is 1. A rectangle seen straight on is told so, with its scale\n"
        "in mm a pixel when a length is given. Corners may lie off the picture,\n"
        "at negative positions too.\n"
        "\n"
        "JSON: {\"ratio\", \"ratio_range\": [low, high], \"size\": [width_mm,\n"
        "height_mm], \"focal_px\", \"straight_on\"}, size only with a length;\n"
        "focal_px null and \"mm_per_pixel\" for a rectangle seen straight on.\n",
        {kCorners, kWidth, kHeight, kJson},
    };
}

std::string UsageHint(const CommandDoc& doc) {
    return "Usage: " + UsageLine(doc) + "\nRun '" + doc.name + " --help' for more.\n";
}

// "12.5,-3" into two numbers; EUsageError naming the option.
std::vector<double> Numbers(const std::string& option, const std::string& text, std::size_t count,
                            const std::string& shape) {
    // For "12.5,-3" the first pass stores 12.5 and steps over the comma, the second stores -3 and
    // stops at the end. from_chars skips no blanks and ignores the locale, so the decimal point is
    // a full stop everywhere.
    std::vector<double> values;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        double v = 0;
        const auto [next, error] = std::from_chars(at, end, v);
        // from_chars also reads "inf" and "nan", which are no use as positions or lengths.
        // Breaking before the pointer moves leaves it short of the end, so the check after the
        // loop refuses the text.
        if (error != std::errc{} || !std::isfinite(v)) {
            break;
        }
        values.push_back(v);
        at = next;
        if (at == end || *at != ',') {
            break;
        }
        ++at;
    }
    // Both tests are needed: the count catches "12.5" or "1,2,3" where two numbers are wanted, and
    // the pointer catches text left over, as in "12.5,3mm".
    if (values.size() != count || at != end) {
        throw EUsageError("--" + option + " takes " + shape + ", not '" + text + "'");
    }
    return values;
}

cv::Point2d PointOf(const std::string& option, const std::string& text) {
    const std::vector<double> v = Numbers(option, text, 2, "X,Y");
    return {v[0], v[1]};
}

// operands must be at least 1, as both callers pass, since the first positional is returned once
// the count matches.
std::string PhotoOf(const ParsedArguments& arguments, std::size_t operands) {
    const std::vector<std::string> positionals = arguments.Positionals();
    if (positionals.size() != operands) {
        throw EUsageError(positionals.size() < operands ? "no photograph given"
                                                        : "more than one photograph given");
    }
    return positionals[0];
}

// Puts the path in front of the message when the picture can't be decoded; other exceptions pass
// through unchanged.
void ReadPhoto(const std::string& path, TBitmap& photo) {
    try {
        studio::ReadPhotograph(path, photo);
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic(path + ": " + e.Message());
    }
}

int RunMask(const ParsedArguments& arguments) {
    const std::string path = PhotoOf(arguments, 1);
    const std::optional<std::string> box = arguments.Value("box");
    if (!box) {
        throw EUsageError("no box given (--box X0,Y0,X1,Y1)");
    }
    const std::optional<std::string> output = arguments.Value("output");
    if (!output || output->empty()) {
        throw EUsageError("no mask given (-o MASK.png)");
    }
    const std::vector<double> corners = Numbers("box", *box, 4, "X0,Y0,X1,Y1");
    std::vector<studio::Stroke> strokes;
    // Walks the arguments themselves instead of asking for one value, because --inside and
    // --outside may each be repeated. Each occurrence becomes a stroke of a single point, in
    // command-line order, marked as on or off the surface.
    for (const Argument& a : arguments.Items()) {
        if (a.option == "inside" || a.option == "outside") {
            strokes.push_back({{PointOf(a.option, a.value)}, a.option == "inside", 0});
        }
    }
    TBitmap photo;
    ReadPhoto(path, photo);
    const cv::Mat bgr = studio::BgrOf(photo);
    studio::MaskSession session(bgr);
    // Rect2d takes the smaller and larger coordinates of its two points, so the box may be given
    // from any pair of opposite corners: 300,200,100,50 becomes x 100, y 50, 200 wide and 150
    // high.
    session.SetBox(
        cv::Rect2d(cv::Point2d(corners[0], corners[1]), cv::Point2d(corners[2], corners[3])),
        strokes);
    studio::WriteMask(session.Mask(), *output);
    return kExitSuccess;
}

// Whether a word is a position "X,Y", so that "-120,40" is one and not an option.
bool IsPosition(const std::string& word) {
    // A sign is skipped only when something follows it, so "-" alone is no position, and "-o"
    // fails on its letter. The cast matters because isdigit is undefined for negative values,
    // which bytes of a non-ASCII file name can be.
    const std::size_t start = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return start < word.size() &&
           (std::isdigit(static_cast<unsigned char>(word[start])) != 0 || word[start] == '.');
}

// --corners takes four positions as separate words, a corner off the picture's top or left
// edge among them ("--corners -120,40 300,20 ..."): they are joined into its one value
// before the options are parsed.
std::vector<std::string> JoinCorners(std::span<const std::string> words) {
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool bare = words[i] == "--corners";
        if (!bare && words[i].rfind("--corners=", 0) != 0) {
            joined.push_back(words[i]);
            continue;
        }
        std::string value = bare ? "" : words[i].substr(10);
        // Takes at most four positions, so a photograph named "2.jpg" after four separate corner
        // words stays a positional. In the "--corners=" form the first position is already in the
        // word, so counting starts at 1. "--corners -120,40 300,20 310,200 -90,220 room.jpg"
        // becomes "--corners=-120,40 300,20 310,200 -90,220" and "room.jpg". With fewer than four,
        // the loop stops early and CornersOf reports it.
        for (int k = bare ? 0 : 1; k < 4 && i + 1 < words.size() && IsPosition(words[i + 1]); ++k) {
            value += (value.empty() ? "" : " ") + words[++i];
        }
        joined.push_back("--corners=" + value);
    }
    return joined;
}

studio::Corners CornersOf(const ParsedArguments& arguments) {
    const std::optional<std::string> value = arguments.Value("corners");
    if (!value) {
        throw EUsageError("no corners given (--corners X,Y X,Y X,Y X,Y)");
    }
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < value->size()) {
        // find gives npos after the last word, and the minimum turns that into the text's length.
        // Without it, end + 1 would wrap to 0 and the loop would start over for ever. Empty pieces
        // between doubled spaces are dropped.
        const std::size_t end = std::min(value->find(' ', at), value->size());
        if (end > at) {
            words.push_back(value->substr(at, end - at));
        }
        at = end + 1;
    }
    if (words.size() != 4) {
        throw EUsageError("--corners takes four positions X,Y X,Y X,Y X,Y, not '" + *value + "'");
    }
    studio::Corners corners;
    for (int k = 0; k < 4; ++k) {
        corners[k] = PointOf("corners", words[k]);
    }
    return corners;
}

// nullopt means the option was not given; zero and negative lengths are usage errors.
std::optional<double> Length(const ParsedArguments& arguments, const std::string& option) {
    const std::optional<std::string> text = arguments.Value(option);
    if (!text) {
        return std::nullopt;
    }
    const double v = Numbers(option, *text, 1, "a length in mm")[0];
    if (!(v > 0)) {
        throw EUsageError("--" + option + " must be more than 0 mm, not '" + *text + "'");
    }
    return v;
}

// Six significant digits, without trailing zeros: 2 gives "2" and 1234567 gives "1.23457e+06",
// which JSON also accepts as a number.
std::string Num(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

int RunRectangle(const ParsedArguments& arguments) {
    const std::string path = PhotoOf(arguments, 1);
    const studio::Corners corners = CornersOf(arguments);
    const std::optional<double> width = Length(arguments, "width");
    const std::optional<double> height = Length(arguments, "height");
    if (width && height) {
        throw EUsageError("give one of --width and --height: the other follows from the ratio");
    }
    TBitmap photo;
    ReadPhoto(path, photo);
    const studio::RectangleEstimate e =
        studio::EstimateRectangle(corners, cv::Size(photo.Width(), photo.Height()));
    // A refusal writes nothing to standard output, even with --json, so a script should look at
    // the exit status before it parses the answer.
    if (e.verdict == studio::RectangleVerdict::kRefused) {
        std::cerr << "decorscene: no ratio: " << e.reason << "\n";
        return kExitProblems;
    }
    const bool straightOn = e.verdict == studio::RectangleVerdict::kStraightOn;
    std::optional<std::pair<double, double>> size;
    // The ratio is width over height: at 1.5, a width of 600 mm gives a height of 400, and a
    // height of 400 gives a width of 600. With neither length, size stays empty and the answer
    // holds no measurements in mm.
    if (width) {
        size.emplace(*width, *width / e.ratio);
    } else if (height) {
        size.emplace(*height * e.ratio, *height);
    }
    // 0 unless seen straight on with a length.
    const double mmPerPixel =
        straightOn && size ? studio::StraightOnMmPerPixel(corners, size->first) : 0;
    std::string out;
    if (arguments.Has("json")) {
        out = "{\"ratio\": " + Num(e.ratio) + ", \"ratio_range\": [" + Num(e.ratioLow) + ", " +
              Num(e.ratioHigh) + "]";
        if (size) {
            out += ", \"size\": [" + Num(size->first) + ", " + Num(size->second) + "]";
        }
        out += ", \"focal_px\": " + (straightOn ? std::string("null") : Num(e.focalPx));
        if (mmPerPixel > 0) {
            out += ", \"mm_per_pixel\": " + Num(mmPerPixel);
        }
        out += std::string(", \"straight_on\": ") + (straightOn ? "true" : "false") + "}\n";
    } else {
        out = std::string(straightOn ? "seen straight on; " : "") + "ratio " + Num(e.ratio) + " (" +
              Num(e.ratioLow) + " to " + Num(e.ratioHigh) + ")\n";
        if (size) {
            out += "size " + Num(size->first) + " x " + Num(size->second) + " mm\n";
        }
        if (!straightOn) {
            out += "focal length " + Num(e.focalPx) + " px\n";
        }
        if (mmPerPixel > 0) {
            out += "scale " + Num(mmPerPixel) + " mm a pixel\n";
        }
    }
    std::cout << out;
    return kExitSuccess;
}

}  // namespace

std::vector<CommandDoc> StudioCommandDocs() {
    return {MaskDoc(), RectangleDoc()};
}

// Callers need this test first, because RunStudioCommand treats any name other than "mask" as the
// rectangle command.
bool IsStudioCommand(const std::string& name) {
    return name == "mask" || name == "rectangle";
}

// words must hold at least the command's name, as words[0] is read before the error reporting
// begins.
int RunStudioCommand(std::span<const std::string> words) {
    const bool mask = words[0] == "mask";
    const CommandDoc doc = mask ? MaskDoc() : RectangleDoc();
    return RunReportingErrors("decorscene", UsageHint(doc), [&]() -> int {
        // Joining has to come before parsing, as a corner such as "-120,40" would otherwise reach
        // the parser as a word starting with a dash.
        const std::vector<std::string> joined = JoinCorners(words.subspan(1));
        const ParsedArguments arguments = ParseArguments(joined, doc.options);
        // Help is answered before the command looks for its photograph and required options, so
        // "mask --help" works by itself.
        if (arguments.Has("help")) {
            std::cout << HelpText(doc);
            return kExitSuccess;
        }
        return mask ? RunMask(arguments) : RunRectangle(arguments);
    });
}

}  // namespace decorscene
