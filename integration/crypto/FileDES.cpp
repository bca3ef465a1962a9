#include "integration/crypto/FileDES.h"

#include <openssl/evp.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/HexText.h"
#include "framework/core/LegacyCipher.h"
#include "framework/core/WholeFile.h"

namespace kwo::payroll {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlock = 8;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

bool Transform(std::string_view in, std::string_view keyText, bool encrypt, std::string& out) {
    out.clear();
    const EVP_CIPHER* cipher = LegacyDesEcb();
    if (!cipher)
        return false;
    const size_t whole = in.size() / kBlock * kBlock;
    std::string result(in.size() + kBlock, '\0');
    int n = 0;
    if (whole > 0) {
        const std::string key = DesKeyBytes(keyText);
        std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
        int tail = 0;
        auto* o = reinterpret_cast<unsigned char*>(result.data());
        if (!ctx ||
            EVP_CipherInit_ex2(ctx.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                               encrypt ? 1 : 0, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
            EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()),
                             static_cast<int>(whole)) != 1 ||
            EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
            return false;
        n += tail;
    }
    result.resize(static_cast<size_t>(n));
    result.append(in.substr(whole));  // the short final part stays as it is
    out = std::move(result);
    return true;
}

bool ReadFile(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const fs::path& name, const std::string& bytes) {
    std::error_code ec;
    if (name.has_parent_path())
        fs::create_directory(name.parent_path(), ec);  // one level, as the old tools did
    try {
        WriteWholeFile(name, bytes);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

bool RunFile(const std::string& source, const fs::path& destination, std::string_view key, bool encrypt) {
    std::string in, out;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec) || !ReadFile(source, in) || !Transform(in, key, encrypt, out) ||
        !WriteFile(destination, out)) {
        fs::remove(destination, ec);
        return false;
    }
    return true;
}

bool RunFileEx(const std::string& source, const std::string& destination, std::string_view key, bool encrypt,
               bool deleteSource) {
    const bool same = SameFile(source, destination);
    if (same && !deleteSource)
        return false;
    fs::path target(destination);
    if (same) {
        char stamp[32];
        const auto now = std::chrono::system_clock::now();
        const std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        target = target.parent_path() / ("tmp_" + std::string(stamp) + std::to_string(1000 + ms).substr(1) +
                                         "_" + target.filename().string());
    }
    if (!RunFile(source, target, key, encrypt))
        return false;
    std::error_code ec;
    if (deleteSource && !same && !fs::remove(source, ec))
        return false;
    if (same) {
        fs::rename(target, destination, ec);
        return !ec;
    }
    return true;
}

}  // namespace

std::string DesKeyBytes(std::string_view keyText) {
    // UTF-16 code units of the text, their low bytes.
    std::string key;
    for (size_t i = 0; i < keyText.size() && key.size() < kBlock;) {
        const auto c = static_cast<unsigned char>(keyText[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0)
            len = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xC0)
            len = 2, cp = c & 0x1F;
        for (size_t k = 1; k < len && i + k < keyText.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(keyText[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            key += static_cast<char>((0xD800 + (cp >> 10)) & 0xFF);
            if (key.size() < kBlock)
                key += static_cast<char>((0xDC00 + (cp & 0x3FF)) & 0xFF);
        } else {
            key += static_cast<char>(cp & 0xFF);
        }
    }
    key.resize(kBlock, '?');
    return key;
}

bool TFileDES::EncryptString(std::string_view plain, std::string_view key, std::string& out) {
    return Transform(plain, key, true, out);
}

bool TFileDES::DecryptString(std::string_view encrypted, std::string_view key, std::string& out) {
    return Transform(encrypted, key, false, out);
}

bool TFileDES::EncryptFile(const std::string& source, const std::string& destination, std::string_view key) {
    return !SameFile(source, destination) && RunFile(source, destination, key, true);
}

bool TFileDES::DecryptFile(const std::string& source, const std::string& destination, std::string_view key) {
    return !SameFile(source, destination) && RunFile(source, destination, key, false);
}

bool TFileDES::EncryptFileEx(const std::string& source, const std::string& destination, std::string_view key,
                             bool deleteSource) {
    return RunFileEx(source, destination, key, true, deleteSource);
}

bool TFileDES::DecryptFileEx(const std::string& source, const std::string& destination, std::string_view key,
                             bool deleteSource) {
    return RunFileEx(source, destination, key, false, deleteSource);
}

std::string MD5String(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string MD5DigestToHex(std::string_view digest) {
    return HexText(digest);
}

std::string MakeCheckedText(std::string_view plain, std::string_view key) {
    std::string body;
    if (!TFileDES::EncryptString(plain, key, body))
        return {};
    return MD5DigestToHex(MD5String(body)) + body;
}

int DecryptCheckedText(std::string_view text, std::string_view key, std::string& plain,
                       const TDesDecryptor& decrypt) {
    plain.clear();
    try {
        if (text.size() < 32)
            return ctMalformed;
        const std::string_view stated = text.substr(0, 32);
        const std::string_view body = text.substr(32);
        if (MD5DigestToHex(MD5String(body)) != stated)
            return ctDigestMismatch;
        std::string out;
        try {
            if (!decrypt(body, key, out))
                return ctNotDecrypted;
        } catch (...) {
            return ctDecryptFailed;
        }
        plain = std::move(out);
        return ctOk;
    } catch (...) {
        return ctMalformed;
    }
}

std::string PadText(std::string_view text, std::string_view fill, size_t length, bool append) {
    std::string out(text.substr(0, length));
    const std::string with = fill.empty() ? std::string(" ") : std::string(fill);
    while (out.size() < length)
        out = append ? out + with : with + out;
    return out;
}

}  // namespace kwo::payroll
