#include "bureau/ReadOnlyRequests.h"

#include <algorithm>
#include <array>

namespace kwo::localbureau {

namespace {

// The services below /dkdj/ and /sxfw/api/ by the last part of their path.
constexpr std::array<std::string_view, 16> kReadingServices = {
    "DL01",                          // a login by account and password
    "J030",                          // whether a declaration password is set
    "J078",                          // the earlier months' figures
    "J119",                          // a session token (its number is only a name)
    "J802", "J803", "J804", "J805",  // payees' verification, collection and names
    "XX01", "XX02",                  // notices and a dispute
    "CX01", "CX02", "CX03",          // declared reports
    "J024", "J060",                  // the insurance platform's records
    "QY02",                          // an agent's record
};

std::string_view ServiceOf(std::string_view target) {
    target = target.substr(0, target.find('?'));
    const size_t slash = target.find_last_of('/');
    return slash == std::string_view::npos ? target : target.substr(slash + 1);
}

}  // namespace

bool OnlyReads(std::string_view target, const std::function<std::string(const char*)>& field) {
    if (target.starts_with("/sbzs/")) {
        const std::string action = field("ACTION_CODE");
        // The agreements, and a declaration's feedback; the feedback of an invalidation (ZFPCH) marks the
        // declaration invalidated.
        return action == "6042" || (action == "6022" && field("ZFPCH").empty());
    }
    if (!target.starts_with("/dkdj/") && !target.starts_with("/sxfw/api/"))
        return false;
    return std::ranges::find(kReadingServices, ServiceOf(target)) != kReadingServices.end();
}

bool OnlyReads(const PostedRequest& request) {
    return OnlyReads(request.target, [&](const char* name) {
        for (const auto& part : request.parts)
            if (part.name == name)
                return part.content;
        return std::string();
    });
}

}  // namespace kwo::localbureau
