#include "app/Main.h"

#include <cstdio>

namespace app {

int Main(int, char**) {
    std::puts("addon-catalog: the window arrives with the engine UI");
    return 0;
}

}  // namespace app
