#include "decorview/WholeFile.h"

#include <string_view>

#include "tools/cli/CliErrors.h"
#include "tools/cli/ReplaceFile.h"

void SaveWholeFile(const QString& fileName, const QByteArray& bytes, const std::string& what) {
    const std::string path = fileName.toStdString();
    try {
        // A link at the name is followed, as editors treat a document: its target gets the
        // bytes and keeps its permissions.
        cli::WriteWholeFile(path, std::string_view(bytes.constData(), bytes.size()));
    } catch (const cli::EFileError& e) {
        throw EDecorView::CannotSave(what, path, e.Reason());
    }
}
