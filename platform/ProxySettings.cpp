#include "platform/ProxySettings.h"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "framework/core/HexText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/ServiceLocator.h"
#include "framework/services/BaseFuncsIntf.h"
#include "platform/BridgeSettings.h"

namespace kwo::stage {

namespace {

constexpr size_t kBlock = 16;

size_t KeyBytes(int keySize) {
    switch (keySize) {
        case 1:
            return 24;
        case 2:
            return 32;
        default:
            return 16;
    }
}

const EVP_CIPHER* EcbCipher(size_t keyBytes) {
    return keyBytes == 32 ? EVP_aes_256_ecb() : keyBytes == 24 ? EVP_aes_192_ecb() : EVP_aes_128_ecb();
}

int HexDigit(char c) {
    const int value = HexDigitValue(c);
    if (value < 0)
        throw std::runtime_error(std::string("不是有效的十六进制字符：") + c);
    return value;
}

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        out += static_cast<char>(i + 1 < hex.size() ? hi * 16 + HexDigit(hex[i + 1]) : hi);
    }
    return out;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string Ecb(const std::string& in, const std::string& keyText, int keySize, bool encrypt) {
    if (in.size() % kBlock != 0)
        throw std::runtime_error("密文长度不是分组长度的整数倍。");
    std::string key = keyText;
    key.resize(KeyBytes(keySize), '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    std::string out(in.size() + kBlock, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EcbCipher(key.size()), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
        throw std::runtime_error("AES运算失败。");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

Ref<IBaseFuncs> BaseFuncs() {
    IServiceFactory* factory = GetServiceFactory();
    return factory ? factory->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
}

int ToInt(const std::string& text, int fallback) {
    try {
        return std::stoi(std::string(Trim(text)));
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

std::string DefaultProxyFile() {
    return (CommonFolder() / "proxy.ini").string();
}

std::string AESDecryptHex(const std::string& hex, const std::string& key, int paddingMode, int keySize) {
    std::string data = FromHex(hex);
    uint64_t length = 0;
    if (paddingMode != 1) {
        if (data.size() < 8)
            throw std::runtime_error("密文缺少长度头。");
        for (int i = 7; i >= 0; --i)
            length = length << 8 | static_cast<unsigned char>(data[static_cast<size_t>(i)]);
        data.erase(0, 8);
    }
    std::string plain = Ecb(data, key, keySize, false);
    if (paddingMode == 1) {
        const size_t k = KeyBytes(keySize);
        if (!plain.empty()) {
            const size_t n = static_cast<unsigned char>(plain.back());
            // Only when something remains: a text of padding alone is kept as it is.
            bool padded = plain.size() >= k && n >= 1 && n <= k && plain.size() > n;
            for (size_t i = 0; padded && i < n; ++i)
                padded = static_cast<unsigned char>(plain[plain.size() - 1 - i]) == n;
            if (padded)
                plain.resize(plain.size() - n);
        }
    } else if (length < plain.size()) {
        plain.resize(static_cast<size_t>(length));
    }
    return plain;
}

std::string AESEncryptHex(const std::string& plain, const std::string& key, int keySize) {
    std::string padded = plain;
    const size_t n = kBlock - plain.size() % kBlock;
    padded.append(n, static_cast<char>(n));
    return HexText(Ecb(padded, key, keySize, true));
}

void ReadProxyInfor(const std::string& section, const std::string& filePath, TProxyInfor& info) {
    info = TProxyInfor();
    const std::string file = filePath.empty() ? DefaultProxyFile() : filePath;
    std::error_code ec;
    Ref<IBaseFuncs> funcs = BaseFuncs();
    if (!funcs || !std::filesystem::exists(file, ec))
        return;
    auto read = [&](const char* key, const char* fallback) {
        return funcs->ReadIniValue(file, section, key, fallback);
    };
    info.enable = ToInt(read("ProxyEnable", "0"), 0) == 1;
    int mode = ToInt(read("ProxyMode", "0"), 0);
    info.mode = static_cast<uint8_t>(mode >= 0 && mode <= 255 ? mode : 0);
    info.server = read("ProxyServer", "");
    info.port = ToInt(read("ProxyPort", "80"), 80);
    info.author = ToInt(read("ProxyAuthor", "0"), 0) == 1;
    info.user = read("ProxyUser", "");
    const std::string stored = std::string(Trim(read("ProxyPassword", "")));
    if (!stored.empty()) {
        try {
            info.password = AESDecryptHex(stored, ProxyPasswordKey(), 1, 0);
        } catch (const std::exception&) {
            info.password.clear();
        }
    }
}

bool WriteProxyInfor(const std::string& section, const std::string& filePath, const TProxyInfor& info,
                     std::string& error) {
    const std::string file = filePath.empty() ? DefaultProxyFile() : filePath;
    Ref<IBaseFuncs> funcs = BaseFuncs();
    if (!funcs) {
        error = "服务库未启动，无法写入代理设置。";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::string password;
    try {
        password =
            info.password.empty() ? std::string() : AESEncryptHex(info.password, ProxyPasswordKey(), 0);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    const std::pair<const char*, std::string> values[] = {
        {"ProxyEnable", info.enable ? "1" : "0"},
        {"ProxyMode", std::to_string(info.mode)},
        {"ProxyServer", info.server},
        {"ProxyPort", std::to_string(info.port)},
        {"ProxyAuthor", info.author ? "1" : "0"},
        {"ProxyUser", info.user},
        {"ProxyPassword", password},
    };
    for (const auto& [key, value] : values) {
        if (!funcs->WriteIniString(file, section, key, value)) {
            error = funcs->GetLastErrorText();
            return false;
        }
    }
    return true;
}

}  // namespace kwo::stage
