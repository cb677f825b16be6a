/*
 * Writes what a running build is as key=value lines, which the build table test reads back and
 * compares. It takes the window as it was made and the format settings in force at the call, so
 * start-up work has to come first to show in them. Day and month names go through Hex, which keeps
 * their bytes comparable whatever their encoding.
 */
#include "cmdprobe/BuildReport.h"

#include <cstdio>

#include "cmdprobe/cmdprobeU.h"
#include "platform/datetime/FormatSettings.h"

namespace {

std::string Geometry(const QWidget& widget) {
    const QRect r = widget.geometry();
    return std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
           std::to_string(r.width()) + "," + std::to_string(r.height());
}

}  // namespace

std::string Hex(const std::string& bytes) {
    std::string text;
    char digits[3];
    for (const char c : bytes) {
        // Through unsigned char the byte 0xE9 prints as e9; a negative char would widen to
        // ffffffe9, and the buffer would keep only ff.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        text += digits;
    }
    return text;
}

void WriteBuildReport(std::ostream& out, const TForm1& form, const std::string& units) {
    const BuildOptions& options = form.Options();
    // With a launch routine set, a click never consults HandleSetup, so its value is reported as
    // not used.
    const bool exec = options.ExecAndWait != nullptr;
    out << "row=" << options.Row << "\n"
        << "command=" << options.CommandLine << "\n"
        << "launcher=" << (exec ? "ExecAndWait" : "RunCommand") << "\n"
        << "setup=" << (exec ? "not used" : NameOf(options.HandleSetup)) << "\n"
        << "window=" << (form.Memo1 != nullptr ? "with memo" : "button only") << "\n"
        << "button=" << Geometry(*form.Button1) << "\n"
        << "units=" << units << "\n";
    const TFormatSettings& s = FormatSettings();
    out << "DateSeparator=" << s.DateSeparator << "\n"
        << "ShortDateFormat=" << s.ShortDateFormat << "\n"
        << "TimeSeparator=" << s.TimeSeparator << "\n"
        << "LongTimeFormat=" << s.LongTimeFormat << "\n"
        << "ShortDayNames=" << HexList(s.ShortDayNames) << "\n"
        << "LongDayNames=" << HexList(s.LongDayNames) << "\n"
        << "ShortMonthNames=" << HexList(s.ShortMonthNames) << "\n"
        << "LongMonthNames=" << HexList(s.LongMonthNames) << "\n";
}
