// The demo window's design sheet: what the showroom says it holds (showroom/Showroom.h),
// each design composed afresh, written as a PDF (decorview/DesignSheet.h).

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QLocale>

#include "decorview/DesignSheet.h"
#include "decorview/decorviewU.h"
#include "platform/ui/pictures/BitmapImage.h"
#include "scene/DesignComposer.h"

void TForm1::CreateDesignSheetAction() {
    designSheetAct_ = AddAction(tr("Save spec sheet as..."), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                                [this] { SaveDesignSheetAs(); });
    AskDesignSheetFileName = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Save spec sheet as"), suggested,
                                            tr("PDF document (*.pdf)"));
    };
}

namespace {

// The sheet as the PDF writer takes it: the showroom's contents, each design composed
// afresh, with the date and paper of the reader's locale.
DesignSheet MakeDesignSheet(const showroom::Showroom& room,
                            const showroom::DesignSheetContents& contents) {
    DesignSheet sheet;
    sheet.library = QString::fromStdString(contents.library);
    const QLocale locale;
    sheet.date = locale.toString(QDate::currentDate(), QLocale::LongFormat);
    sheet.pageSize = DesignSheetPageSize(locale);
    // One composer for them all: designs sharing leading finishes share their work.
    const std::unique_ptr<scene::DesignComposer> composer = room.Composer();
    for (const showroom::SheetDesign& design : contents.designs) {
        DesignSheetDesign entry;
        entry.code = QString::fromStdString(design.code);
        // Scaled as the sheet embeds it at once: a long list of large scenes keeps no more
        // than that of each picture.
        entry.picture = DesignSheetPicture(ToQImage(composer->Compose(design.design)));
        for (const showroom::SheetSurface& surface : design.surfaces) {
            DesignSheetSurface shown;
            shown.surface = QString::fromStdString(surface.surface);
            shown.finish = QString::fromStdString(surface.finish);
            if (surface.thumbnail != nullptr) {
                shown.thumbnail = ToQImage(*surface.thumbnail);
            }
            entry.surfaces.push_back(std::move(shown));
        }
        if (design.quote) {
            entry.quote = QuoteRows(*design.quote, locale);
        }
        sheet.designs.push_back(std::move(entry));
    }
    return sheet;
}

}  // namespace

void TForm1::SaveDesignSheetAs() {
    if (!showroom_->HasScene()) {
        return;
    }
    const showroom::DesignSheetContents contents = showroom_->DesignSheet();
    const QString fileName =
        AskDesignSheetFileName(this, QString::fromStdString(contents.fileName));
    if (!fileName.isEmpty()) {
        WriteDesignSheet(fileName, MakeDesignSheet(*showroom_, contents));
    }
}
