// tap-sound OUT.wav: writes the synthesized tap click.

#include <exception>
#include <iostream>

#include "tap-sound/TapSound.h"

// Writes the click at its default length to the given path; exits with 1 on an exception, 2 on a
// wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tap-sound OUT.wav\n";
        return 2;
    }
    try {
        tapsound::WriteWav(argv[1], tapsound::Synthesize());
    } catch (const std::exception& e) {
        std::cerr << "tap-sound: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
