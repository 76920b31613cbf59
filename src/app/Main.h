#pragma once

namespace app {

// The command line of addon-catalog; returns the process exit code.
int Main(int argc, char** argv);

}  // namespace app
