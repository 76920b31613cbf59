// flag-art OUT: paints the interface's language flags into OUT, one "<code>.png" per language.

#include <cstdio>
#include <exception>
#include <string>

#include "Flags.h"

// Hands its one argument to PaintAll as the output folder and reports the outcome as an exit code:
// 0 done, 1 failed, 2 misused.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        // An argc of 2 here means a help flag, so the text is normal output.
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: flag-art OUT\n"
                     "Paints the flag of every interface language into OUT as <code>.png.\n");
        return argc == 2 ? 0 : 2;
    }
    try {
        const int count = flags::PaintAll(argv[1]);
        std::printf("flag-art: %d flags in %s\n", count, argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "flag-art: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
