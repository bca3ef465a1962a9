#pragma once
// Fenwick is one shared library, so that the frame is the process's whichever module reaches it; it
// exports only what is marked with FENWICK_API.

#define FENWICK_API __attribute__((visibility("default")))
