#pragma once

#include <QImage>
#include <QPageSize>
#include <QString>
#include <vector>

#include "decorview/QuoteRows.h"

class QLocale;

// The sheet a customer takes home: per design its picture, its code and the finish of each
// surface with the finish's thumbnail, headed by the library's name and the date. It is a
// PDF written with Qt's own PDF writer; its words are text (a reader finds and selects
// them) and its pictures are embedded without loss.

// One surface of a design as the sheet names it.
struct DesignSheetSurface {
    QString surface;   // "Cabinet fronts"
    QString finish;    // "Navy gloss", or the words for a surface as pictured
    QImage thumbnail;  // the finish's thumbnail as the library holds it; null for none
};

struct DesignSheetDesign {
    QString code;                              // "c14-t4-f04"
    QImage picture;                            // the design's picture at the scene's size
    std::vector<DesignSheetSurface> surfaces;  // in layer order
    // The design's quote (decorview/QuoteRows.h); empty for a library without prices.
    std::vector<QuoteRow> quote = {};
};

struct DesignSheet {
    QString library;  // the library's name as the window's caption shows it
    QString date;     // as the reader's locale writes it
    QPageSize pageSize{QPageSize::A4};
    std::vector<DesignSheetDesign> designs;
};

// The widest a design's picture is embedded: a wider one is scaled down to it.
inline constexpr int kDesignSheetPictureWidth = 1600;

// Letter where the locale measures in US units, A4 everywhere else.
QPageSize DesignSheetPageSize(const QLocale& locale);

// The picture as the sheet embeds it: as it is up to kDesignSheetPictureWidth pixels wide, a
// wider one scaled smoothly to that width with its aspect kept (its height rounded, at
// least 1). Opaque in either case.
QImage DesignSheetPicture(const QImage& picture);

// The thumbnail as the sheet shows it: opaque, with the pickers' key colour (pure red,
// kThumbnailKeyColor), which shows the background in a picker, made white as the page.
QImage ThumbnailOnWhite(const QImage& thumbnail);

// Writes sheet to path as a PDF on pages of sheet.pageSize: each design starts a page of its
// own with the library's name and the date at the top, then the design's code, its picture
// (DesignSheetPicture) as large as the page takes it beside room for the surfaces, and one row
// a surface: thumbnail (ThumbnailOnWhite), surface and finish; then its quote, where it has
// one: a row per surface with its finish, product code, figures and amount, and the
// product's page as a web address, then the sums. Rows that do not fit go on to a page of
// their own, headed alike.
//
// The PDF is made in memory and then replaces path whole (decorview/WholeFile.h): a failure
// leaves path as it was, and no file beside it. Fails with EDecorView naming path and the
// reason, also for a sheet without designs.
void WriteDesignSheet(const QString& path, const DesignSheet& sheet);
