// The game's executable.
#include "engine/core/Log.h"

int main() {
    engine::log("[main]: starting");
    return 0;
}
