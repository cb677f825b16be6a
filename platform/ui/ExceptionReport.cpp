/*
 * Turns an exception into one message for the user, through an installed reporter or, when that is
 * empty, a modal box.
 */
#include "platform/ui/ExceptionReport.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

namespace {

void ShowErrorBox(const std::string& title, const std::string& text) {
    // The title is decoded as UTF-8, the message in the locale's character set.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

ExceptionReporter& CurrentReporter() {
    // A function-local static is built on first use, so a reporter can be installed even during
    // static initialisation.
    static ExceptionReporter reporter;
    return reporter;
}

}  // namespace

std::string ExceptionReportText(const std::string& message) {
    // The cast makes bytes from 0x80 up count as high values where char is signed. "Error 5" gains
    // a stop ('5' is 53, '.' is 46), "(none)" does not (')' is 41).
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter) {
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void ReportException(const std::exception& e) {
    const std::string text = ExceptionReportText(e.what());
    // RunGuarded is noexcept, so an exception leaving here would end the program.
    try {
        if (CurrentReporter()) {
            CurrentReporter()(ApplicationTitle(), text);
        } else {
            ShowErrorBox(ApplicationTitle(), text);
        }
    } catch (...) {
        // A report that fails has nobody left to tell.
    }
}
