#pragma once
// A text held as one pointer: empty costs nothing, any other text one allocation. A payee record has
// some seventy text fields, most of them empty, and a manager holds a hundred thousand records.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kwo {

class CompactText {
  public:
    CompactText() = default;
    CompactText(const CompactText& o) { Set(o.View()); }
    CompactText& operator=(const CompactText& o) {
        if (this != &o)
            Set(o.View());
        return *this;
    }
    ~CompactText() { delete[] p_; }

    void Set(std::string_view s) {
        char* n = nullptr;
        if (!s.empty()) {
            const auto len = static_cast<uint32_t>(s.size());
            n = new char[sizeof len + s.size()];
            std::memcpy(n, &len, sizeof len);
            std::memcpy(n + sizeof len, s.data(), s.size());
        }
        delete[] p_;
        p_ = n;
    }
    std::string_view View() const {
        if (!p_)
            return {};
        uint32_t len = 0;
        std::memcpy(&len, p_, sizeof len);
        return {p_ + sizeof len, len};
    }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return p_ == nullptr; }

  private:
    char* p_ = nullptr;
};

}  // namespace kwo
