#pragma once
// Loads a plug-in module and calls its C exports the way an outside crypt manager does: InitCrypt
// once, then Encrypt/Decrypt/ChangePassWord, then FinalCrypt before unloading. Each call hands a
// buffer holding the parameter text and keeps what the plug-in wrote back into it.

#include <cstdint>
#include <string>

class CryptDriver {
  public:
    explicit CryptDriver(const std::string& module);
    ~CryptDriver();
    CryptDriver(const CryptDriver&) = delete;
    CryptDriver& operator=(const CryptDriver&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    bool Has(const char* exportName) const;

    bool InitCrypt(const std::string& params);
    bool Encrypt(const std::string& params);
    bool Decrypt(const std::string& params);
    bool ChangePassWord(const std::string& params);
    bool FinalCrypt();
    // One of the stubs taking only the unread value.
    bool Stub(const char* exportName);

    // The caller's buffer after the last call, up to its first zero byte.
    const std::string& Answer() const { return answer_; }
    // The bytes of the buffer after that zero (all must be zero).
    bool TailIsZero() const { return tailZero_; }

  private:
    bool CallWithAddress(const char* exportName, const std::string& params, bool withValue);

    void* handle_ = nullptr;
    std::string answer_;
    bool tailZero_ = true;
};
