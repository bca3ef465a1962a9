#include "auth/common/CryptExports.h"

#include <cstring>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/core/WholeFile.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/BureauScheme.h"
#include "transport/TransportSettings.h"

namespace kwo::auth {

namespace {

// The length of the longest whole-character prefix of a GBK text that fits in `limit` bytes: a lead
// byte (0x81..0xFE) starts a two-byte character, which is never split.
size_t GbkPrefix(const std::string& gbk, size_t limit) {
    size_t at = 0;
    while (at < gbk.size()) {
        size_t width = static_cast<unsigned char>(gbk[at]) >= 0x81 && at + 1 < gbk.size() ? 2 : 1;
        if (at + width > limit)
            break;
        at += width;
    }
    return at;
}

Ref<IBaseFuncs> Base(std::string& message) {
    Ref<IBaseFuncs> base;
    try {
        base = GetBaseFuncs();
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (!base && message.empty())
        message = kBaseFuncsUnavailableText;
    return base;
}

}  // namespace

std::string ReadParams(const char* text) {
    if (!text)
        return {};
    return GbkToUtf8(text).value_or(text);
}

std::string ParamOf(const std::string& params, const std::string& key) {
    return GetParamValue(params, key);
}

void WriteAnswer(char* buffer, const std::string& message) {
    if (!buffer)
        return;
    std::string answer = SetParamValue("", "ResultMsgStr", message);
    std::string gbk = Utf8ToGbk(answer).value_or(answer);
    size_t room = std::strlen(buffer);
    std::memset(buffer, 0, room);
    size_t length = GbkPrefix(gbk, room);
    std::memcpy(buffer, gbk.data(), length);
    buffer[length] = '\0';
}

bool CheckFiles(const std::string& params, std::string& source, std::string& target, std::string& message,
                const std::string& missingSource) {
    source = ParamOf(params, "SourceFile");
    target = ParamOf(params, "TargetFile");
    if (source.empty() || target.empty()) {
        message = kFilesUnnamedText;
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) {
        message = missingSource;
        return false;
    }
    return true;
}

bool BureauEncrypt(const std::string& source, const std::string& target, const std::string& failure,
                   std::string& message) {
    Ref<IBaseFuncs> base = Base(message);
    if (!base)
        return false;
    if (!base->EncryptFile(source, target, bureau::kBodyMode, TransportSettings::Load().bodyKey)) {
        message = failure;
        return false;
    }
    return true;
}

bool DecryptFile(const std::string& params, std::string& message, const std::string& missingSource) {
    std::string source, target;
    if (!CheckFiles(params, source, target, message, missingSource))
        return false;
    Ref<IBaseFuncs> base = Base(message);
    if (!base)
        return false;
    if (!base->DecryptFile(source, target, bureau::kBodyMode, TransportSettings::Load().bodyKey)) {
        message = kFileDecryptFailureText;
        return false;
    }
    return true;
}

bool DecryptExport(char* text, bool answerAlways, const std::string& missingSource) {
    std::string message;
    bool ok = false;
    try {
        ok = DecryptFile(ReadParams(text), message, missingSource);
    } catch (...) {
        ok = false;
    }
    if (!ok || answerAlways)
        WriteAnswer(text, ok ? "" : message);
    return ok;
}

bool EncryptExport(char* text, bool answerAlways, const FileEncrypt& encrypt) {
    std::string message, source, target;
    bool ok = false;
    try {
        ok = CheckFiles(ReadParams(text), source, target, message) &&
             encrypt(source, target, GetCAManager()->GetEncryptKind(), message);
    } catch (...) {
        ok = false;
    }
    if (!ok || answerAlways)
        WriteAnswer(text, message);
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    try {
        kwo::WriteWholeFile(path, bytes);
        return true;
    } catch (const kwo::FileWriteError&) {
        return false;
    }
}

}  // namespace kwo::auth
