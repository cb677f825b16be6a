#include "decorview/DesignSheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QObject>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "decorview/DecorViewErrors.h"
#include "decorview/ThumbnailKey.h"
#include "decorview/WholeFile.h"

namespace {

// The page's coordinates, in dots per inch: fine enough to place things by; the text and
// the pictures go into the file as they are.
constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 15;
// A surface's row: the thumbnail's square and the gap below it, in millimetres.
constexpr double kRowMm = 16;
constexpr double kRowGapMm = 3;
// The picture never gets less than this share of the page's height, however many surfaces.
constexpr double kLeastPictureShare = 0.35;
constexpr double kTitlePoints = 18;

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw EDecorView::CannotSave("the design sheet", path.toStdString(), reason.toStdString());
}

QFont SheetFont(double points, bool bold) {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
    // No ligatures, where a script can do without: a reader searching for "fir" must
    // find "fi" as two letters, not as the one ligature glyph.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays out and draws the pages of one sheet, top to bottom.
class SheetPainter {
  public:
    SheetPainter(QPdfWriter& writer, QPainter& painter, const DesignSheet& sheet)
        : writer_(writer),
          painter_(painter),
          sheet_(sheet),
          width_(writer.width()),
          height_(writer.height()) {}

    void DrawDesign(const DesignSheetDesign& design, bool first) {
        if (!first) {
            NewPage();
        }
        DrawHeader();
        DrawText(QObject::tr("Design %1").arg(design.code), SheetFont(kTitlePoints, true));
        y_ += Mm(2);
        DrawPicture(design.picture, design.surfaces.size());
        y_ += Mm(5);
        for (const DesignSheetSurface& surface : design.surfaces) {
            if (y_ + Mm(kRowMm) > height_) {
                NewPage();
                DrawHeader();
                DrawText(QObject::tr("Design %1, continued").arg(design.code),
                         SheetFont(kTitlePoints, true));
                y_ += Mm(2);
            }
            DrawSurface(surface);
        }
        if (!design.quote.empty()) {
            DrawQuote(design);
        }
    }

  private:
    double Mm(double mm) const { return mm * kDotsPerInch / 25.4; }

    void NewPage() {
        writer_.newPage();
        y_ = 0;
    }

    // The library's name on the left, the date on the right, a rule below. A name too long
    // for the line gives up its middle to the date.
    void DrawHeader() {
        const QFont font = SheetFont(9, false);
        painter_.setFont(font);
        const QFontMetricsF metrics(font, &writer_);
        const double line = metrics.height();
        const QRectF box(0, y_, width_, line);
        const double room = width_ - metrics.horizontalAdvance(sheet_.date) - Mm(5);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(sheet_.library, Qt::ElideMiddle, room));
        painter_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, sheet_.date);
        y_ += line + Mm(1.5);
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += Mm(5);
    }

    void DrawText(const QString& text, const QFont& font) {
        painter_.setFont(font);
        const double line = QFontMetricsF(font, &writer_).height();
        painter_.drawText(QRectF(0, y_, width_, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += line;
    }

    // As large as the page's width and the room the surfaces leave take it, centred.
    void DrawPicture(const QImage& source, std::size_t surfaces) {
        const QImage picture = DesignSheetPicture(source);
        if (picture.isNull()) {
            return;
        }
        const double rows = static_cast<double>(surfaces) * Mm(kRowMm + kRowGapMm);
        const double room = std::max(height_ - y_ - Mm(5) - rows, height_ * kLeastPictureShare);
        double width = width_;
        double height = width * picture.height() / picture.width();
        if (height > room) {
            height = room;
            width = height * picture.width() / picture.height();
        }
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_.drawImage(QRectF((width_ - width) / 2, y_, width, height), picture);
        y_ += height;
    }

    // The thumbnail in its square, then the surface's name and the finish's beside it.
    void DrawSurface(const DesignSheetSurface& surface) {
        const double side = Mm(kRowMm);
        const QImage thumbnail = ThumbnailOnWhite(surface.thumbnail);
        if (!thumbnail.isNull()) {
            QSizeF size = QSizeF(thumbnail.size()).scaled(side, side, Qt::KeepAspectRatio);
            // Each of the thumbnail's pixels stays a crisp square.
            painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter_.drawImage(
                QRectF(0, y_ + (side - size.height()) / 2, size.width(), size.height()), thumbnail);
        }
        const double left = side + Mm(5);
        const QFont name = SheetFont(11, true);
        const QFont finish = SheetFont(11, false);
        const double line = QFontMetricsF(name, &writer_).height();
        const double top = y_ + (side - 2 * line) / 2;
        painter_.setFont(name);
        painter_.drawText(QRectF(left, top, width_ - left, line), Qt::AlignLeft | Qt::AlignVCenter,
                          surface.surface);
        painter_.setFont(finish);
        painter_.drawText(QRectF(left, top + line, width_ - left, line),
                          Qt::AlignLeft | Qt::AlignVCenter, surface.finish);
        y_ += side + Mm(kRowGapMm);
    }

    // "Quote", then a row per surface: its name and finish on the left and the amount on
    // the right, its figures and the product's web address below in small type; the sums
    // last, in bold.
    void DrawQuote(const DesignSheetDesign& design) {
        const QFont heading = SheetFont(13, true);
        const QFont plain = SheetFont(10, false);
        const QFont bold = SheetFont(10, true);
        const QFont small = SheetFont(8, false);
        const double line = QFontMetricsF(plain, &writer_).height();
        const double smallLine = QFontMetricsF(small, &writer_).height();
        const auto room = [&](double needed) {
            if (y_ + needed > height_) {
                NewPage();
                DrawHeader();
                DrawText(QObject::tr("Design %1, continued").arg(design.code),
                         SheetFont(kTitlePoints, true));
                y_ += Mm(2);
            }
        };
        y_ += Mm(3);
        room(Mm(10) + line);
        DrawText(QObject::tr("Quote"), heading);
        y_ += Mm(2);
        for (const QuoteRow& row : design.quote) {
            const int smallLines = (row.detail.isEmpty() ? 0 : 1) + (row.link.isEmpty() ? 0 : 1);
            room(line + smallLines * smallLine + Mm(2));
            const double amountWidth = width_ * 0.3;
            painter_.setFont(row.sum ? bold : plain);
            const QString item =
                row.finish.isEmpty() ? row.surface : row.surface + ": " + row.finish;
            const QFontMetricsF metrics(painter_.font(), &writer_);
            painter_.drawText(QRectF(0, y_, width_ - amountWidth, line),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(item, Qt::ElideRight, width_ - amountWidth));
            painter_.drawText(QRectF(width_ - amountWidth, y_, amountWidth, line),
                              Qt::AlignRight | Qt::AlignVCenter, row.amount);
            y_ += line;
            painter_.setFont(small);
            for (const QString& below : {row.detail, row.link}) {
                if (!below.isEmpty()) {
                    painter_.drawText(QRectF(Mm(4), y_, width_ - Mm(4), smallLine),
                                      Qt::AlignLeft | Qt::AlignVCenter, below);
                    y_ += smallLine;
                }
            }
            y_ += Mm(2);
        }
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const DesignSheet& sheet_;
    const double width_;
    const double height_;
    double y_ = 0;
};

QByteArray SheetBytes(const QString& path, const DesignSheet& sheet) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(sheet.pageSize, QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(sheet.designs.size() == 1 ? sheet.designs.front().code
                                              : sheet.library + " designs");
    writer.setCreator("decorview");
    QPainter painter;
    if (!painter.begin(&writer)) {
        Fail(path, "Qt's PDF writer did not start");
    }
    // Pictures go into the file as they are, never as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    SheetPainter pages(writer, painter, sheet);
    for (std::size_t i = 0; i < sheet.designs.size(); ++i) {
        pages.DrawDesign(sheet.designs[i], i == 0);
    }
    if (!painter.end()) {
        Fail(path, "Qt's PDF writer did not finish");
    }
    return bytes;
}

}  // namespace

QPageSize DesignSheetPageSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QImage DesignSheetPicture(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    if (opaque.width() <= kDesignSheetPictureWidth) {
        return opaque;
    }
    const auto height = std::max<qint64>(
        1,
        (qint64{opaque.height()} * kDesignSheetPictureWidth + opaque.width() / 2) / opaque.width());
    return opaque.scaled(kDesignSheetPictureWidth, static_cast<int>(height), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

QImage ThumbnailOnWhite(const QImage& thumbnail) {
    if (thumbnail.isNull()) {
        return {};
    }
    QImage image = thumbnail.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(
            line, line + image.width(),
            [](QRgb pixel) { return (pixel & kColorBits) == kThumbnailKeyColor; },
            qRgb(255, 255, 255));
    }
    return image;
}

void WriteDesignSheet(const QString& path, const DesignSheet& sheet) {
    if (sheet.designs.empty()) {
        Fail(path, "there is no design to show");
    }
    SaveWholeFile(path, SheetBytes(path, sheet), "the design sheet");
}
