#pragma once
// What the OS layer exports from its shared library, so that its state is the process's.

#define KWO_OS_API __attribute__((visibility("default")))
