#pragma once
// A POST as it arrived, enough to send it again: the target, the headers, and the body or, for a
// multipart form, its parts; and when it arrived.

#include <map>
#include <string>
#include <vector>

namespace kwo::localbureau {

// The header a start sends each request of the journal again with: "<token> <clockMs> <realMs> <index>",
// the token the bureau was given for that start (BureauPeer::AcceptOnlyReplay), the moment it first took
// the request and its place among those sent. No request ever keeps it.
inline constexpr const char* kReplayHeader = "Kwo-Replay";

struct PostedRequest {
    struct Part {
        std::string name, filename, contentType, content;
    };
    std::string target;
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::vector<Part> parts;
    // When the bureau took it, in milliseconds since 1970-01-01 UTC: by its own clock (which a trial
    // moves to another day) and by the real one. A start sends the request again with them, so that it
    // is judged and stamped as it was the first time; 0 for a request an older journal kept without them.
    long long clockMs = 0;
    long long realMs = 0;
};

}  // namespace kwo::localbureau
