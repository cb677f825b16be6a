#pragma once

#include <span>
#include <string>

// Runs zrl with its arguments (without the program name): help and results go to standard
// output, messages as "zrl: MESSAGE" to standard error. Returns the exit status.
int RunZrl(std::span<const std::string> arguments);
