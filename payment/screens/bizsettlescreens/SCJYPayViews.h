#pragma once
// The view entry of the business-income payment screens, exported by name: the frame passes the
// function code; the entry first brings the assessment information up to date (its message shown), then
// opens the screen of the code and answers its handle, or -1 for an unknown code, a failed download or
// a screen that could not be made. The host handle and the parameter text are not used.

#include <cstdint>

extern "C" intptr_t ShowScjyPayTaxReceiptsView(intptr_t host, const char* code, const char* params);

namespace kwo::ui {
// The entry's work (the tests compile the entry's source into their program).
intptr_t OpenScjyPayView(const char* code);
}  // namespace kwo::ui
