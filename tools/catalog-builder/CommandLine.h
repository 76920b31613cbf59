#pragma once
// The catalog builder's command line, as a function so that tests can run it.

#include <ostream>
#include <string>
#include <vector>

namespace catalog {

// Runs the builder with `arguments` (without the program name). Diagnostics and the summary go
// to `err`, help to `out`. Returns the exit status: 0 built, 1 the build failed (nothing was
// written), 2 the arguments are wrong.
int RunCatalogBuilder(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace catalog
