#pragma once

// A unit that one build of the command runner lists and that holds nothing.
