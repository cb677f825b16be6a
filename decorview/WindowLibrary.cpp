// Opening a library in the demo window: at start, by Ctrl+O and by a drop, and the caption
// that names the library. What opening does is the showroom's (showroom/Showroom.h).

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "decorview/decorviewU.h"
#include "platform/ui/ExceptionReport.h"

namespace {

// The library a drag carries: one local file whose name ends in ".zrl", letter case aside.
std::optional<std::string> DraggedLibrary(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".zrl", Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return url.toLocalFile().toStdString();
}

}  // namespace

void TForm1::OpenLibrary(const std::string& fileName) {
    showroom_->OpenLibrary(fileName);
}

void TForm1::OpenLibraryAsked() {
    const QString fileName = AskLibraryFileName(this);
    if (!fileName.isEmpty()) {
        OpenLibrary(fileName.toStdString());
    }
}

void TForm1::UpdateCaption() {
    SetCaption(std::string(kDemoTitle) + " - " + showroom_->LibraryName());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedLibrary(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<std::string> library = DraggedLibrary(event->mimeData());
    if (!library) {
        return;
    }
    event->acceptProposedAction();
    RunGuarded([this, &library] { OpenLibrary(*library); });
}
