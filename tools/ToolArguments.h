#pragma once
// The argument check of the programs in the tools/ folders: a wrong count is answered with the usage.

#include <cstdio>

namespace kwo::templet {

// True when the program was given `count` arguments; otherwise false, with the usage on stderr.
inline bool HasArguments(int argc, char** argv, int count, const char* operands) {
    if (argc == count + 1)
        return true;
    std::fprintf(stderr, "usage: %s %s\n", argv[0], operands);
    return false;
}

}  // namespace kwo::templet
