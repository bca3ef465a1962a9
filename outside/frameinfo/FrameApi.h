#pragma once
// The frame library is one shared library, so that its state (the company that is open, the
// sub-applications, the connections) is the process's whichever module asks; it exports only what is
// marked with FRAME_API.

#define FRAME_API __attribute__((visibility("default")))
