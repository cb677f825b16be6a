/*
 * Runs Qt's event delivery behind an exception guard and keeps the one application pointer from
 * which error reports take their title.
 */
#include "platform/ui/Application.h"

#include <QEvent>

#include "platform/datetime/FormatSettings.h"
#include "platform/ui/ExceptionReport.h"

namespace {
TApplication* g_instance = nullptr;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    g_instance = this;
    GetFormatSettings();
}

TApplication::~TApplication() {
    g_instance = nullptr;
}

TApplication* TApplication::Instance() {
    return g_instance;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    setApplicationName(QString::fromStdString(title));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    // If a handler throws, the assignment is skipped and the event counts as not handled.
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        // The settings are read first so that the callback sees the new ones. Each step has its
        // own guard, so a failed read is reported and the callback still runs.
        if (UpdateFormatSettings) {
            RunGuarded(GetFormatSettings);
        }
        if (OnSettingsChange) {
            RunGuarded(OnSettingsChange);
        }
    }
    return QApplication::event(event);
}

std::string ApplicationTitle() {
    return g_instance ? g_instance->Title() : std::string();
}
