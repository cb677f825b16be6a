#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "decorview/DecorViewErrors.h"

// Writes bytes as the whole of fileName, by WriteWholeFile (tools/cli/ReplaceFile.h): they go
// to a temporary file in the same folder, which takes the name only once complete and on
// the disk, so a failed write leaves nothing half-written and a file already there keeps its
// bytes. Throws EDecorView::CannotSave(what, fileName, the system's reason: "No space left
// on device", "File too large"); what is what was saved, such as "the picture".
void SaveWholeFile(const QString& fileName, const QByteArray& bytes, const std::string& what);
