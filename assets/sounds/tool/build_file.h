#pragma once

#include <functional>
#include <string>

namespace sounds {

// The whole of a build tool that turns one source file into one output file:
// `argv[0] SOURCE OUTPUT`. The output is written beside its place and renamed over it, so a failed
// build never leaves half a file where the game looks. Returns the process's exit code; errors are
// printed with the source's name.
int BuildFile(int argc, char** argv, const std::function<std::string(const std::string&)>& make);

}  // namespace sounds
