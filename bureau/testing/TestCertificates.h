#pragma once
// One set of the local bureau's certificates for a whole test program.

#include "bureau/Certificates.h"

namespace kwo::localbureau {

// Made at the first call in a folder of its own, which is removed when the program ends. Throws
// std::runtime_error when they cannot be made.
const CertFiles& ProgramCertificates();

}  // namespace kwo::localbureau
