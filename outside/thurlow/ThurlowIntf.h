#pragma once
// The area certificate library the certificate plug-in binds by path ("Thurlow.so" in
// AppComs/Difference/12/ of the sub-application's folder). The area's USB keys have no driver on this
// platform: this library signs with a software certificate, a PKCS#12 file the filer installed, which
// the caller names with ThurlowSelect before CAInit. Every entry answers 0 for success.
//
//   int ThurlowSelect(const char* p12File, const char* password)
//       Names the certificate CAInit opens; an empty or null file forgets any chosen one. Always 0.
//   int CAInit(const char* text, uint32_t flags)
//       Opens the chosen certificate. 1: none chosen; 2: the file cannot be read or its password is
//       wrong; 3: it holds no certificate with a private key. The text and flags are not read.
//   int UseThurlow(const char* challenge, char* out1, char* out2, char* out3)
//       Signs the challenge (SHA-256 with the certificate's key). out1 receives the signature and out2
//       the DER certificate, both in Base64 and zero-terminated, each at most kThurlowBufferSize bytes
//       with the zero; out3 is not written. 1: CAInit has not succeeded; 2: signing failed; 4: an
//       answer does not fit its buffer (nothing is written then).

#include <cstdint>

namespace kwo::thurlow {

constexpr int kThurlowBufferSize = 1024;

using SelectFn = int (*)(const char*, const char*);
using CAInitFn = int (*)(const char*, uint32_t);
using UseThurlowFn = int (*)(const char*, char*, char*, char*);

}  // namespace kwo::thurlow
