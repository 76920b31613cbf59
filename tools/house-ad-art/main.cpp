// house-ad-art OUT: paints the pictures of the house ads into OUT (the packaged assets' "ads"
// folder, beside HouseAds.json).

#include <cstdio>
#include <exception>
#include <string>

#include "house-ad-art/HouseAdArt.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: house-ad-art OUT\n"
                     "Paints the banner, full-screen, icon and main-image pictures of every house ad into OUT.\n");
        return argc == 2 ? 0 : 2;
    }
    try {
        const int count = houseart::PaintHouseAds(argv[1]);
        std::printf("house-ad-art: %d pictures in %s\n", count, argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "house-ad-art: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
