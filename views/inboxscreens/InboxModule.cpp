// The message centre's module: the frame's message menu reaches its windows through ShowToolsViewer.

#include "views/inboxscreens/ToolsViewer.h"

extern "C" int ShowToolsViewer(intptr_t, const char* code, char* params, size_t capacity) {
    return kwo::inbox::RunToolsViewer(code, params, capacity);
}
