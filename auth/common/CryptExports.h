#pragma once
// What the authentication plug-ins do alike behind their C export set (docs/CryptPlugins.md): the
// parameter text they are handed, the answer they write back into the caller's buffer, the checks at
// the start of Encrypt and Decrypt. No function here throws.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/records/ServiceTexts.h"

// Marks the C entry points a plug-in module exports (modules are built with hidden visibility).
#define KWO_CRYPT_EXPORT extern "C" __attribute__((visibility("default")))

// The four stub exports, which do nothing but answer: true, except GetUSBCertFile and ChangeCAPassword
// as given.
#define KWO_CRYPT_STUBS(usbCertFile, changeCaPassword) \
    KWO_CRYPT_EXPORT bool CreateCAFile(uint32_t) {     \
        return true;                                   \
    }                                                  \
    KWO_CRYPT_EXPORT bool GetUSBCertFile(uint32_t) {   \
        return usbCertFile;                            \
    }                                                  \
    KWO_CRYPT_EXPORT bool ChangeCAPassword(uint32_t) { \
        return changeCaPassword;                       \
    }                                                  \
    KWO_CRYPT_EXPORT bool ValidateCert(uint32_t) {     \
        return true;                                   \
    }

namespace kwo::auth {

// The text behind the address of the caller's pointer, which Encrypt, Decrypt and InitCrypt are handed;
// null for a null address.
inline char* TextOf(char** params) {
    return params ? *params : nullptr;
}
// The caller's parameter text (code page 936) as UTF-8; empty for a null pointer.
std::string ReadParams(const char* text);
// A value of the parameter text; empty when the key is absent.
std::string ParamOf(const std::string& params, const std::string& key);

// Writes the answer "ResultMsgStr=<message>;" into the caller's buffer: the bytes of the text the
// buffer holds now are zeroed, and the answer is cut to that length and always zero-terminated,
// because the caller does not pass the buffer's capacity. Nothing happens for a null buffer.
void WriteAnswer(char* buffer, const std::string& message);

// The source and target of Encrypt and Decrypt. False with "原文件或者目标文件不能为空！" when either is
// empty (before the source is looked at), else with `missingSource` when no file lies at the source.
bool CheckFiles(const std::string& params, std::string& source, std::string& target, std::string& message,
                const std::string& missingSource = kSourceFileMissingText);

// Bureau encryption of a file (the route every plug-in's file ends up in); false with `failure`.
bool BureauEncrypt(const std::string& source, const std::string& target, const std::string& failure,
                   std::string& message);

// The whole of Decrypt: the checks, then the bureau decryption. False with the reason.
bool DecryptFile(const std::string& params, std::string& message,
                 const std::string& missingSource = kSourceFileMissingText);

// The Decrypt export of a plug-in over the caller's text: the answer is written on failure, and on
// success too when `answerAlways`.
bool DecryptExport(char* text, bool answerAlways, const std::string& missingSource = kSourceFileMissingText);

// A plug-in's own encryption of a checked source file into the target, under the CA manager's kind.
using FileEncrypt = std::function<bool(const std::string& source, const std::string& target, int encryptKind,
                                       std::string& message)>;
// The Encrypt export of a plug-in over the caller's text: the checks, then `encrypt`; the message is
// written back on failure, and on success too when `answerAlways`.
bool EncryptExport(char* text, bool answerAlways, const FileEncrypt& encrypt);

// A whole-file write that never throws (false when it fails); it makes the folder.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace kwo::auth
