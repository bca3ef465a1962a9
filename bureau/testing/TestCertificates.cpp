#include "bureau/testing/TestCertificates.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace kwo::localbureau {

const CertFiles& ProgramCertificates() {
    struct Made {
        std::string folder;
        CertFiles files;
        Made() {
            char pattern[] = "/tmp/kwo-test-certs-XXXXXX";
            if (!mkdtemp(pattern))
                throw std::runtime_error("cannot make a folder for the test certificates");
            folder = pattern;
            files = MakeCertificateSet(folder);
        }
        ~Made() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    static const Made made;
    return made.files;
}

}  // namespace kwo::localbureau
