#pragma once
// The frame's data value object: an ordered list of named, typed values. Names match without regard to
// ASCII case and the first entry of a name wins; a replaced value keeps its entry's place. Objects and
// pointers are referred to, never owned.
//
// The frame keeps its company information, its main data and each sub-application's communication
// configurations in such objects; the platform bridge reads them and makes its own.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/frameinfo/FrameApi.h"

namespace kwo::frame {

// What an object entry refers to: another data object or a frame object of its own kind.
class FRAME_API TFrameObject {
  public:
    enum class Kind { DataVO, CommuniConfig };
    virtual ~TFrameObject();
    virtual Kind ObjectKind() const = 0;
};

enum class TValueKind : uint8_t {
    Text = 0,
    Integer = 1,
    Float = 2,
    Boolean = 3,
    DateTime = 4,
    Integer2 = 5,
    Variant = 6,
    Object = 7,
    Pointer = 8,
};

// The value holder: the text, the variant (kept as its text) and the 8-byte scalar read as the kind
// asks.
struct TParamValue {
    std::string text;
    std::string variant;
    union Scalar {
        int32_t integer;
        bool boolean;
        double real;
        void* reference;
        uint64_t bits;
    } scalar{.bits = 0};
};

class FRAME_API TDataVO : public TFrameObject {
  public:
    static constexpr size_t kMaxNameLength = 255;

    Kind ObjectKind() const override { return Kind::DataVO; }

    int GetCount() const { return static_cast<int>(entries_.size()); }
    std::string GetName(int index) const;  // empty past the end
    TValueKind GetKind(int index) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    // Getters read the field of their kind from the first entry of the name, whatever its kind.
    TFrameObject* GetObject(const std::string& name, TFrameObject* fallback = nullptr) const;
    std::string GetString(const std::string& name, const std::string& fallback = {}) const;
    int32_t GetInteger(const std::string& name, int32_t fallback = 0) const;
    double GetFloat(const std::string& name, double fallback = 0) const;
    bool GetBoolean(const std::string& name, bool fallback = false) const;
    double GetDateTime(const std::string& name, double fallback = 0) const;
    int32_t GetInteger2(const std::string& name, int32_t fallback = 0) const;
    std::string GetVariant(const std::string& name) const;  // "0" when absent
    void* GetPointer(const std::string& name, void* fallback = nullptr) const;

    void SetObject(const std::string& name, TFrameObject* object);
    void SetString(const std::string& name, const std::string& value);
    void SetInteger(const std::string& name, int32_t value);
    void SetFloat(const std::string& name, double value);
    void SetBoolean(const std::string& name, bool value);
    void SetDateTime(const std::string& name, double value);
    void SetInteger2(const std::string& name, int32_t value);
    void SetVariant(const std::string& name, const std::string& value);
    void SetPointer(const std::string& name, void* value);

    // Removes the first entry of the name; nothing when there is none.
    void DeleteValue(const std::string& name);
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        std::string name;
        TValueKind kind;
        TParamValue value;
    };
    const Entry* Find(const std::string& name) const;
    void Put(const std::string& name, TValueKind kind, TParamValue value);

    std::vector<Entry> entries_;
};

}  // namespace kwo::frame
