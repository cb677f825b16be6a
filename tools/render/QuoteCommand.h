#pragma once

#include <string>
#include <vector>

#include "tools/cli/Arguments.h"
#include "tools/render/RenderRequest.h"

namespace render {

// decorrender quote LIB --design CODE [--json]: what a design of the library costs, from
// its product data (scene/LibraryQuote.h): one line per surface with a finish and the
// total, as text, or as JSON (QuoteJson.h). A library without product data prints its
// lines with "no price".

// The quote command's options and what its --help says about it (RenderCommands).
std::vector<cli::OptionSpec> QuoteOptions();
std::string QuoteDetails();

// Prints the quote of request.design in request.library to standard output. ERenderError
// when the library cannot be read or the code names no design of it. Returns the exit
// status.
int PrintQuote(const RenderRequest& request);

}  // namespace render
