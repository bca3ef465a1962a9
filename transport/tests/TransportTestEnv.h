#pragma once
// What the transport tests share: a private data folder, the service library's factory (for the base
// functions both the client and the bureau peer use) and the test certificates of this run.

#include <string>

#include "bureau/testing/TestCertificates.h"

namespace kwo::transport_test {

const std::string& TestFolder();
const localbureau::CertFiles& Certs();
// A new empty folder under the test folder.
std::string NewFolder(const std::string& name);

}  // namespace kwo::transport_test
