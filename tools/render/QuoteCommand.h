#pragma once

#include <span>
#include <string>

#include "tools/cli/CommandDoc.h"

// decorrender quote LIB --design CODE [--json]: what a design of the library costs, from
// its product data (scene/LibraryQuote.h): one line per surface with a finish and the
// total, as text, or as JSON (QuoteJson.h). A library without product data prints its
// lines with "no price". Help to standard output; messages as "decorrender: MESSAGE" to
// standard error. Returns the exit status: 0, or 2 for usage errors and failures.
int RunQuoteCommand(std::span<const std::string> arguments);

CommandDoc QuoteDoc();
