#include "outside/ravelin/SystemInfo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "framework/core/TextCodec.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

std::string LocalIPv4() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return "127.0.0.1";
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) ||
            (a->ifa_flags & IFF_LOOPBACK))
            continue;
        sockaddr_in in{};
        std::memcpy(&in, a->ifa_addr, sizeof in);
        char buf[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in.sin_addr, buf, sizeof buf))
            found = buf;
    }
    freeifaddrs(list);
    return found.empty() ? "127.0.0.1" : found;
}

std::string MacAddresses() {
    std::string out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo")
            continue;
        std::ifstream in(entry.path() / "address");
        std::string mac;
        if (!std::getline(in, mac))
            continue;
        mac = AsciiUpper(Trim(mac));
        if (mac.size() != 17 || mac == "00:00:00:00:00:00")
            continue;
        for (char& c : mac)
            if (c == ':')
                c = '-';
        if (!out.empty())
            out += '\n';
        out += mac;
    }
    return out;
}

bool IsFileInUse(const fs::path& file) {
    struct stat target {};
    if (stat(file.c_str(), &target) != 0)
        return false;
    std::error_code ec;
    if (fs::exists(file.parent_path() / (".~lock." + file.filename().string() + "#"), ec))
        return true;

    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        bool locked = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        close(fd);
        if (locked)
            return true;
    }

    // Another process's descriptors (only those of processes we may look into).
    const std::string self = std::to_string(getpid());
    for (const auto& proc : fs::directory_iterator("/proc", ec)) {
        std::string pid = proc.path().filename().string();
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0])) || pid == self)
            continue;
        try {
            std::error_code fdError;
            for (const auto& fdEntry : fs::directory_iterator(proc.path() / "fd", fdError)) {
                struct stat st {};
                if (stat(fdEntry.path().c_str(), &st) == 0 && st.st_dev == target.st_dev &&
                    st.st_ino == target.st_ino)
                    return true;
            }
        } catch (const fs::filesystem_error&) {
            // the process ended while we looked
        }
    }
    return false;
}

}  // namespace kwo::ravelin
