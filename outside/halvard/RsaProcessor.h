#pragma once
// The "RSAPrc" object of the worker: encrypts a short text for the platform bridge with the public key
// of the deployment.
//
// Key: the PEM file named by the setting KWO_RSA_PUBLIC_KEY_FILE, by default
// "<program folder>/resources/Keys/RSAPublicKey.pem". Encryption: RSA-OAEP with SHA-256 (MGF1 with
// SHA-256, no label); the answer is the cipher text in Base64 (RFC 4648, one line). A text longer than
// the key allows (190 bytes for a 2048-bit key) is refused.

#include <string>
#include <vector>

#include "transport/pipe/RttiObjectMgnt.h"

namespace halvard {

// The cipher text of `plain` in Base64; throws std::runtime_error with the reason.
std::string RSAStringEncrypt(const std::string& plain);
// The key file the setting names.
std::string RSAPublicKeyFile();

class TRSAProcessor : public kwo::pipe::TPublishedObject {
  public:
    const std::vector<Method>& PublishedMethods() const override;
};
// A worker's request without the parameters it needs.
inline constexpr const char* kIncompleteRequestDataText = "请求数据不完整。";

}  // namespace halvard
