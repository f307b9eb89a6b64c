#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The benchmarks' options: `--name value` pairs anywhere on the command line.
namespace benchoptions {

// The text after `name`, nullptr when it is not given.
inline const char* value(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

// The whole number after `name` (not below 0), `fallback` when it is not
// given; anything else ends the program with a message.
inline long argument(int argc, char** argv, const char* name, long fallback) {
    const char* text = value(argc, argv, name);
    if (text == nullptr) {
        return fallback;
    }
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0) {
        std::fprintf(stderr, "%s wants a number, not '%s'\n", name, text);
        std::exit(2);
    }
    return number;
}

} // namespace benchoptions
