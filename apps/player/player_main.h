#pragma once

namespace player {

/// The player program: parses the command line and runs the chosen command; returns the exit code.
int PlayerMain(int argc, char** argv);

}  // namespace player
