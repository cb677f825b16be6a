#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// How an exception that escapes an event handler reaches the user: one report, a modal
// error box titled with the application's title. Tests put their own reporter in place so
// that nothing blocks on a modal box.

// The message as the box shows it: a full stop is added when the last character sorts
// after "." in byte order (so "x.zrl" gains one, "Done." and "ok!" do not).
std::string ExceptionReportText(const std::string& message);

using ExceptionReporter = std::function<void(const std::string& title, const std::string& text)>;

// Replaces the reporter; returns the one it replaces. An empty function restores the box.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);

// Reports e through the current reporter, titled with the application's title.
void ReportException(const std::exception& e);

// Runs a handler so that no exception leaves it: what escapes is reported and the
// program goes on.
template <typename Handler>
void RunGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportException(e);
    } catch (...) {
        ReportException(std::runtime_error("Unknown error"));
    }
}
