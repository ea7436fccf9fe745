// Resource generator entry point: runs every module into the registry, then writes every
// generated picture, sheet, sound and file below --out (the folder standing for "res/").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tools/resgen/Output.h"
#include "tools/resgen/Registry.h"

// Runs each module against one registry, stops if any of them reported an error, and only then
// hands the registry to writeAll. The exit code is 2 when --out is absent and 1 when the folder, a
// module or the writing fails. The closing line reports counts and the time taken by modules and
// writing together.
int main(int argc, char** argv) {
    const char* out = nullptr;
    int threads = 6;
    // Stops one short of the last argument, since a flag needs a value after it; a trailing --out
    // is therefore ignored and leads to the usage text.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--threads") == 0) threads = std::atoi(argv[i + 1]);
    }
    if (!out) {
        std::fprintf(stderr, "usage: resgen --out DIR [--src DIR] [--threads N]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "resgen: cannot create %s\n", out);
        return 1;
    }

    resgen::Registry reg;
    for (const resgen::ModuleEntry& m : resgen::modules()) m.fn(reg);
    if (!reg.errors().empty()) {
        for (const std::string& e : reg.errors()) std::fprintf(stderr, "resgen: %s\n", e.c_str());
        return 1;
    }
    // atoi yields 0 for text that is not a number, which becomes one thread here.
    if (!resgen::writeAll(reg, out, threads > 0 ? threads : 1)) return 1;

    size_t frames = 0;
    for (const auto& [path, sheet] : reg.sheets()) frames += sheet.frames.size();
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("resgen: %zu sheets (%zu frames), %zu images, %zu sounds, %zu files in %.1f s\n",
                reg.sheets().size(), frames, reg.images().size(), reg.sounds().size(),
                reg.files().size(), secs);
    return 0;
}
