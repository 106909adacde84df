// The reader's own share of a start-up: loads one chords.ini once, as the
// program's start-up fill does, and prints the load's wall time in
// nanoseconds. The store is left standing, as it is in the running program.
// Usage: fretlore-startup-load FILE

#include "ini/IniDocument.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fretlore-startup-load FILE\n");
        return 2;
    }
    CIniDocument ini;
    const auto start = std::chrono::steady_clock::now();
    ini.SetFilePath(argv[1]);
    const bool loaded = ini.LoadFile();
    const auto took = std::chrono::steady_clock::now() - start;
    // A file without the version entry is not a chords.ini of ours: nothing to time.
    if (!loaded || ini.GetEntry("Version", "Iniver").empty()) {
        std::fprintf(stderr, "fretlore-startup-load: %s did not load\n", argv[1]);
        return 1;
    }
    std::printf("%lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
    return 0;
}
