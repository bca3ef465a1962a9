#include "framework/core/JsonText.h"

#include <vector>

#include "framework/core/JsonDepth.h"

namespace kwo {

namespace {

using nlohmann::json;

// Builds the value as the library's own parser does, and stops the parse at the first object or array
// deeper than the limit.
class DepthBoundBuilder {
  public:
    DepthBoundBuilder(json& root, int limit) : root_(root), limit_(limit) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(value); }
    bool binary(json::binary_t& value) { return Put(json::binary(value)); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        member_ = &(*open_.back())[name];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    bool TooDeep() const { return tooDeep_; }

  private:
    // Where the next value goes: the root, the end of the open array, or the member just named.
    template <class Value>
    json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(json::value_t type) {
        if (static_cast<int>(open_.size()) >= limit_) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Place(type));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    const int limit_;
    std::vector<json*> open_;  // the objects and arrays being filled, outermost first
    json* member_ = nullptr;
    bool tooDeep_ = false;
};

}  // namespace

std::string JsonMemberText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

nlohmann::json ParseJsonWithin(std::string_view text, int limit, bool* tooDeep) {
    if (tooDeep)
        *tooDeep = false;
    json value;
    DepthBoundBuilder builder(value, limit);
    if (json::sax_parse(text, &builder))
        return value;
    // A text that is no JSON is measured as the scan measures it: brackets after the fault count too.
    if (builder.TooDeep() || !JsonDepthWithin(text, limit)) {
        if (tooDeep)
            *tooDeep = true;
        return json();
    }
    return json(json::value_t::discarded);
}

}  // namespace kwo
