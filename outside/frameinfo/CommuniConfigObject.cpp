#include "outside/frameinfo/CommuniConfigObject.h"

#include <charconv>

#include "framework/core/TextCodec.h"

namespace kwo::frame {

namespace {

struct Property {
    const char* name;
    bool text;
};

constexpr std::array<Property, TCommuniConfigObject::kPropertyCount> kProperties = {{
    {"Name", true},
    {"Caption", true},
    {"CommType", false},
    {"TimeOut", false},
    {"RetryCount", false},
    {"UseProxy", false},
    {"Protocol", true},
    {"ConnectTimeOut", false},
    {"ContentType", true},
    {"UseSSL", false},
    {"CertFile", true},
    {"BufferSize", false},
    {"Compress", false},
    {"Encrypt", false},
    {"Enabled", false},
    {"Version", false},
}};

int ToInt(const std::string& text) {
    std::string_view t = Trim(text);
    int v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

}  // namespace

std::string TCommuniConfigObject::PropertyName(int index) {
    return index >= 0 && index < kPropertyCount ? kProperties[static_cast<size_t>(index)].name : "";
}

bool TCommuniConfigObject::IsTextProperty(int index) {
    return index >= 0 && index < kPropertyCount && kProperties[static_cast<size_t>(index)].text;
}

std::string TCommuniConfigObject::GetText(int index) const {
    return GetValue(PropertyName(index));
}

void TCommuniConfigObject::SetText(int index, const std::string& value) {
    if (index >= 0 && index < kPropertyCount)
        SetValue(PropertyName(index), value);
}

int TCommuniConfigObject::GetInt(int index) const {
    return ToInt(GetText(index));
}

void TCommuniConfigObject::SetInt(int index, int value) {
    SetText(index, std::to_string(value));
}

std::string TCommuniConfigObject::GetValue(const std::string& name) const {
    const std::string key = AsciiUpper(name);
    if (key == "SERVERIP")
        return server_.serverIP;
    if (key == "PORT")
        return std::to_string(server_.port);
    if (key == "SERVERACTION")
        return server_.serverAction;
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void TCommuniConfigObject::SetValue(const std::string& name, const std::string& value) {
    const std::string key = AsciiUpper(name);
    if (key.empty())
        return;
    if (key == "SERVERIP")
        server_.serverIP = value;
    else if (key == "PORT")
        server_.port = ToInt(value);
    else if (key == "SERVERACTION")
        server_.serverAction = value;
    else
        values_[key] = value;
}

}  // namespace kwo::frame
