#pragma once
// A POST as it arrived, enough to send it again: the target, the headers, and the body or, for a
// multipart form, its parts.

#include <map>
#include <string>
#include <vector>

namespace kwo::localbureau {

struct PostedRequest {
    struct Part {
        std::string name, filename, contentType, content;
    };
    std::string target;
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::vector<Part> parts;
};

}  // namespace kwo::localbureau
