#pragma once
// What the transport tests share: a private data folder, the service library's factory (for the base
// functions both the client and the bureau peer use) and the test certificates of this run.

#include <string>

#include "bureau/testing/TestCertificates.h"

namespace kwo {
class TIdHttpObj;
}

namespace kwo::transport_test {

// Posts through each of the client's posts (the tax-risk service's, the signed JSON one and the form) to
// a server on the port that answers without end: each fails saying that the answer passed the limit.
void ExpectEveryPostCutAtTheLimit(TIdHttpObj& client, int port);

const std::string& TestFolder();
const localbureau::CertFiles& Certs();
// A new empty folder under the test folder.
std::string NewFolder(const std::string& name);

}  // namespace kwo::transport_test
