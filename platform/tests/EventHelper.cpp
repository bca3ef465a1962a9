// The other process of the named-object tests:
//   set <name>            opens the event, sets it, closes it
//   wait <name> <ms>      exit 0 when the event is set within the time, else 1
//   echo <name>           in the shared memory: expects "ping" at 0, writes "pong" at 800

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/oslayer/NamedEvent.h"
#include "framework/oslayer/SharedMemory.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string what = argv[1], name = argv[2];
    std::string error;
    if (what == "set") {
        kwo::os::TNamedEvent event;
        return event.Open(name, true, false, error) && event.Set() ? 0 : 3;
    }
    if (what == "wait" && argc > 3) {
        kwo::os::TNamedEvent event;
        if (!event.Open(name, false, false, error))
            return 3;
        return event.Wait(std::atoi(argv[3])) ? 0 : 1;
    }
    if (what == "echo") {
        kwo::os::TSharedMemory memory;
        if (!memory.Open(name, 804, error) || memory.Size() != 804)
            return 3;
        char* bytes = static_cast<char*>(memory.Data());
        if (std::memcmp(bytes, "ping", 4) != 0)
            return 4;
        std::memcpy(bytes + 800, "pong", 4);
        return 0;
    }
    return 2;
}
