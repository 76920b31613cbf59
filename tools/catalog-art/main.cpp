// catalog-art DESCRIPTION OUT: paints the pictures a description lists into OUT, laid out as
// catalog source material. See ArtDescription.h for the description's format.

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "ArtDescription.h"

// Turns one description file into a folder of pictures in three steps: read the whole text, parse
// it, then paint. A step runs only if the one before it succeeded, so a description with parse
// errors paints nothing, and its errors are all printed first. An empty file still reaches the
// parser, because only a failed open or a bad input stream counts as unreadable. Read, parse and
// painting errors exit with 1.
int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: catalog-art DESCRIPTION OUT\n"
                     "Paints the previews, screenshots and category pictures that DESCRIPTION lists into OUT,\n"
                     "laid out as catalog source material.\n");
        return argc == 2 ? 0 : 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "catalog-art: error: %s: cannot be read\n", argv[1]);
        return 1;
    }
    art::ArtParse parse = art::ParseArtDescription(text.str(), argv[1]);
    for (const std::string& error : parse.Errors) std::fprintf(stderr, "catalog-art: error: %s\n", error.c_str());
    if (!parse.Errors.empty()) return 1;
    try {
        int count = art::GenerateArt(parse.Description, argv[2]);
        std::printf("catalog-art: %d pictures in %s\n", count, argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "catalog-art: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
