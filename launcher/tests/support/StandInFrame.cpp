// A frame program for the portal's tests: writes its arguments and its TZ, one a line, to
// frame-args-<pid>.txt beside itself, then ends.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string pid = std::to_string(::getpid());
    const std::filesystem::path file = self.parent_path() / ("frame-args-" + pid + ".txt");
    const std::filesystem::path part = self.parent_path() / ("frame-args-" + pid + ".part");
    {
        std::ofstream out(part, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << "arg=" << argv[i] << '\n';
        const char* tz = std::getenv("TZ");
        out << "TZ=" << (tz ? tz : "") << '\n';
    }
    // Whole or not at all, for the test that waits for it.
    std::filesystem::rename(part, file);
    return 0;
}
