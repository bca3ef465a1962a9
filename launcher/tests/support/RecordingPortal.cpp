// A portal library for the launcher's tests: OpenApp appends the request it is handed, one line each,
// to the file named by KWO_TEST_PORTAL_RECORD.

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) void OpenApp(char* buffer) {
    const char* file = std::getenv("KWO_TEST_PORTAL_RECORD");
    if (!file || !buffer)
        return;
    if (std::FILE* out = std::fopen(file, "ab")) {
        std::fwrite(buffer, 1, std::strlen(buffer), out);
        std::fputc('\n', out);
        std::fclose(out);
    }
}
