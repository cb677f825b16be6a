/*
 * Reads a PDF back by running poppler's command-line tools and turning what they produce into
 * text, structs or QImages. Each public function goes through Run, which finds the tool, makes the
 * work folder and throws when the tool fails. Text, document facts and the image list are parsed
 * from standard output, while rendered pages and extracted images are loaded from files the tools
 * leave in work. Those files are the only state between calls, so a later call on the same folder
 * can replace an earlier one's pictures.
 */
#include "decorview/tests/PopplerTools.h"

#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "testsupport/ProgramRunner.h"

namespace poppler {

namespace {

namespace fs = std::filesystem;

// Runs one of poppler's tools and hands back what it wrote on standard output.
std::string Run(const std::string& tool, const std::vector<std::string>& arguments,
                const std::string& work) {
    const QString program = QStandardPaths::findExecutable(QString::fromStdString(tool));
    if (program.isEmpty()) {
        throw std::runtime_error(tool +
                                 " is not installed (poppler-utils; scripts/install-deps.sh "
                                 "installs it)");
    }
    // The tools do not create folders for the files they write, so RenderPage relies on work
    // existing from here on.
    fs::create_directories(work);
    const ProgramResult result = RunProgram(program.toStdString(), arguments, work);
    if (result.status != 0) {
        throw std::runtime_error(tool + " failed with status " + std::to_string(result.status) +
                                 ": " + result.err);
    }
    return result.out;
}

}  // namespace

std::string PdfText(const std::string& pdf, const std::string& work, int first, int last) {
    std::vector<std::string> arguments = {"-f", std::to_string(first)};
    // Without -l pdftotext reads on to the last page, which is how a last of 0 takes effect.
    if (last > 0) {
        arguments.insert(arguments.end(), {"-l", std::to_string(last)});
    }
    // The "-" in place of an output file sends the text to standard output, where Run collects it.
    arguments.insert(arguments.end(), {pdf, "-"});
    return Run("pdftotext", arguments, work);
}

PdfInfo ReadPdfInfo(const std::string& pdf, const std::string& work) {
    std::istringstream lines(Run("pdfinfo", {pdf}, work));
    PdfInfo info;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // Cutting at the first colon keeps later colons in the value: "Pages:   3" gives the key
        // "Pages" and, past the padding, the text "3".
        const std::string key = line.substr(0, colon);
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        const std::string text = value == std::string::npos ? "" : line.substr(value);
        if (key == "Pages") {
            info.pages = std::stoi(text);
        } else if (key == "Page size") {
            info.pageSize = text;
        }
    }
    return info;
}

QImage RenderPage(const std::string& pdf, const std::string& work, int page, int dpi) {
    const std::string prefix = (fs::path(work) / ("page-" + std::to_string(page))).string();
    // With -singlefile pdftoppm adds no page number of its own, so page 3 lands in exactly
    // page-3.png.
    Run("pdftoppm",
        {"-r", std::to_string(dpi), "-png", "-f", std::to_string(page), "-l", std::to_string(page),
         "-singlefile", pdf, prefix},
        work);
    QImage image(QString::fromStdString(prefix + ".png"));
    if (image.isNull()) {
        throw std::runtime_error("pdftoppm wrote no picture of page " + std::to_string(page));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

std::vector<EmbeddedImage> ListImages(const std::string& pdf, const std::string& work) {
    // Two heading lines, then one line an image:
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    std::istringstream lines(Run("pdfimages", {"-list", pdf}, work));
    std::vector<EmbeddedImage> images;
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        EmbeddedImage image;
        int number = 0;
        std::string type;
        std::string color;
        int components = 0;
        int bits = 0;
        // The unused columns are read only to reach the encoding; a line too short to fill them
        // all fails the chain and is skipped.
        if (fields >> image.page >> number >> type >> image.width >> image.height >> color >>
            components >> bits >> image.encoding) {
            images.push_back(image);
        }
    }
    return images;
}

std::vector<QImage> ExtractImages(const std::string& pdf, const std::string& work) {
    const fs::path folder = fs::path(work) / "images";
    fs::remove_all(folder);  // what an earlier call left
    fs::create_directories(folder);
    Run("pdfimages", {"-png", pdf, (folder / "image").string()}, work);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // A directory iterator promises no order; the zero-padded numbers make name order the
    // extraction order, with image-002 before image-010.
    std::sort(files.begin(), files.end());  // image-000.png, image-001.png, ...
    std::vector<QImage> images;
    for (const fs::path& file : files) {
        images.push_back(
            QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32));
    }
    return images;
}

}  // namespace poppler
