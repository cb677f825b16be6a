// The demo window's design sheet: the designs it shows, each composed afresh with the names
// and thumbnails of its finishes, written as a PDF (decorview/DesignSheet.h).

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <filesystem>

#include "decorview/DesignSheet.h"
#include "decorview/DesignText.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignCode.h"
#include "scene/DesignComposer.h"
#include "scene/LibraryQuote.h"

void TForm1::CreateDesignSheetAction() {
    designSheetAct_ = AddAction(tr("Save spec sheet as..."), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                [this] { SaveDesignSheetAs(); });
    AskDesignSheetFileName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Save spec sheet as"), suggested,
                                            tr("PDF document (*.pdf)"));
    };
}

std::vector<Design> TForm1::DesignSheetDesigns() const {
    // The shortlist whenever it holds designs, in its order; else the design on show.
    return shortlist_.empty() ? std::vector<Design>{CurrentDesign()} : shortlist_;
}

DesignSheet TForm1::MakeDesignSheet(const std::vector<Design>& designs) const {
    DesignSheet sheet;
    sheet.library =
        QString::fromStdString(std::filesystem::path(libraryFileName_).filename().string());
    const QLocale locale;
    sheet.date = locale.toString(QDate::currentDate(), QLocale::LongFormat);
    sheet.pageSize = DesignSheetPageSize(locale);
    // One composer for them all: designs sharing leading finishes share their work.
    scene::DesignComposer composer(description_, Library.get(), *base_);
    for (const Design& design : designs) {
        DesignSheetDesign entry;
        entry.code = QString::fromStdString(scene::DesignCode(description_, design));
        // Scaled as the sheet embeds it at once: a long list of large scenes keeps no more
        // than that of each picture.
        entry.picture = DesignSheetPicture(ToQImage(composer.Compose(design)));
        for (int layer = 0; layer < design.LayerCount(); ++layer) {
            DesignSheetSurface surface;
            surface.surface = QString::fromStdString(
                description_.surfaces[static_cast<std::size_t>(layer)].displayName);
            const std::optional<int> row = design.Choice(layer);
            if (!row) {
                surface.finish = QString::fromUtf8(kAsPictured.data(),
                                                   static_cast<qsizetype>(kAsPictured.size()));
                entry.surfaces.push_back(std::move(surface));
                continue;
            }
            surface.finish = QString::fromStdString(FinishName(layer, *row));
            // The picker's row holds the thumbnail's item, which reads it from the library.
            const TListBox* picker = pickers_[static_cast<std::size_t>(layer)];
            const auto* item = *row < picker->Count()
                                   ? static_cast<const TImageDataItem*>(picker->Objects(*row))
                                   : nullptr;
            const TBitmap* thumbnail = item != nullptr ? item->GetBitmap() : nullptr;
            if (thumbnail != nullptr && !thumbnail->Empty()) {
                surface.thumbnail = ToQImage(*thumbnail);
            }
            entry.surfaces.push_back(std::move(surface));
        }
        if (products_) {
            entry.quote = QuoteRows(scene::DesignQuote(description_, &*products_, design), locale);
        }
        sheet.designs.push_back(std::move(entry));
    }
    return sheet;
}

void TForm1::SaveDesignSheetAs() {
    if (!session_) {
        return;
    }
    // Named for what it holds: the shortlist after the library, one design as its picture.
    QString suggested;
    if (shortlist_.empty()) {
        const QString picture = QString::fromStdString(PictureFileName(DesignFinishes()));
        suggested = QFileInfo(picture).completeBaseName() + ".pdf";
    } else {
        const QString library = QString::fromStdString(libraryFileName_);
        suggested = QFileInfo(library).completeBaseName() + "-shortlist.pdf";
    }
    const QString fileName = AskDesignSheetFileName(this, suggested);
    if (!fileName.isEmpty()) {
        WriteDesignSheet(fileName, MakeDesignSheet(DesignSheetDesigns()));
    }
}
