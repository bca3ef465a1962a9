#pragma once
// The bureau's "BASIC" scheme of signed JSON requests and answers (docs/BureauProtocol.md). The client
// and the local bureau peer of the tests use these same functions, so that both sides agree by
// construction. Everything that encrypts, compresses or digests goes through the base functions.

#include <string>
#include <string_view>

namespace kwo {

class IBaseFuncs;

namespace bureau {

constexpr const char* kJsonType = "application/json";
constexpr int kBodyMode = 1;  // the base functions' file encryption mode of the bureau

// The part of a URL that is signed: from the first "/dkdj/" to the end, else the whole URL.
std::string SignedPath(std::string_view url);
// "POST" LF digest LF "application/json" LF date LF signed path LF sequence id (five line feeds, no
// carriage return): a captured request cannot be sent again under another sequence id or Date.
std::string RequestStringToSign(const std::string& digest, const std::string& date, std::string_view url,
                                const std::string& sequenceId);
// "ANSWER" LF digest LF "application/json" LF date LF sequence id.
std::string AnswerStringToSign(const std::string& digest, const std::string& date,
                               const std::string& sequenceId);

// Base64 (one line) of HMAC-SHA256 of the text.
std::string HmacSha256Base64(std::string_view key, std::string_view text);
// The content digest of a JSON text: the base functions' digest of its one-line Base64.
std::string ContentDigestOf(IBaseFuncs& base, std::string_view json);
// "<client id>:<signature>".
std::string Authorization(const std::string& clientId, const std::string& signature);
// True when the Authorization value is "<client id>:<signature of the text>" (compared in constant time).
bool CheckAuthorization(const std::string& authorization, const std::string& clientId, std::string_view key,
                        std::string_view stringToSign);

// The signature of an answer: Base64 of HMAC-SHA256 of AnswerStringToSign(digest of `data`, timestamp,
// sequence id). VerifyAnswer compares in constant time.
std::string AnswerSignature(IBaseFuncs& base, std::string_view key, const std::string& data,
                            const std::string& timestamp, const std::string& sequenceId);
bool VerifyAnswer(IBaseFuncs& base, std::string_view key, const std::string& data,
                  const std::string& timestamp, const std::string& sequenceId, const std::string& signature);

// Base64 (one line) of the mode-1 encryption of the gzip form of the bytes; throws std::runtime_error
// with the base functions' reason.
std::string SealBody(IBaseFuncs& base, std::string_view bytes, const std::string& key);
// The same for bytes already in gzip form, packed as their sender chose (wiped once sealed).
std::string SealGzipped(IBaseFuncs& base, std::string gz, const std::string& key);
// The reverse; throws when the text is not a body sealed under the key.
std::string OpenBody(IBaseFuncs& base, std::string_view body, const std::string& key);

// MD5 of the bytes as 32 lower-case hexadecimal digits: the form in which the bureau's password
// services take a password.
std::string Md5Hex(std::string_view bytes);

}  // namespace bureau
}  // namespace kwo
