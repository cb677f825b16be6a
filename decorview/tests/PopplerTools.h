#pragma once

#include <QImage>
#include <string>
#include <vector>

// A PDF read back as a reader sees it, through poppler's command-line tools (Debian's
// poppler-utils). Each function runs its tool in work, a folder it may fill, and throws
// std::runtime_error with one line saying what is wrong: a tool that is not installed, or
// one that fails (with what it said).
namespace poppler {

// The text of pages first to last (1-based; 0 for the last page), as pdftotext reads it.
std::string PdfText(const std::string& pdf, const std::string& work, int first = 1, int last = 0);

struct PdfInfo {
    int pages = 0;
    std::string pageSize;  // pdfinfo's words: "595.276 x 841.89 pts (A4)"
};
PdfInfo ReadPdfInfo(const std::string& pdf, const std::string& work);

// One page drawn at dpi dots per inch by pdftoppm.
QImage RenderPage(const std::string& pdf, const std::string& work, int page, int dpi);

// An image embedded in the PDF, as pdfimages -list tells it.
struct EmbeddedImage {
    int page = 0;
    int width = 0;
    int height = 0;
    std::string encoding;  // "image" for a lossless (Flate) stream, "jpeg" for DCT
};
std::vector<EmbeddedImage> ListImages(const std::string& pdf, const std::string& work);

// The embedded images' pixels, in the order of ListImages, as pdfimages writes them.
std::vector<QImage> ExtractImages(const std::string& pdf, const std::string& work);

}  // namespace poppler
