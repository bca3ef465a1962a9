// Requests of any local process to the local bureau: the bytes posted as the body of each kind of its
// services (the tax-risk service and its plain JSON, the J-code services, a form field of the XML
// actions) to a bureau in this process, which must answer each and then serve on.

#include <httplib.h>

#include <cstdlib>
#include <memory>

#include "bureau/BureauPeer.h"
#include "bureau/testing/TestCertificates.h"
#include "outside/ravelin/Ravelin.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using namespace kwo::localbureau;

BureauPeer& Bureau() {
    static const bool initialised = InitServiceFactory("bureau-request-fuzz");
    (void)initialised;
    static BureauPeer peer(ProgramCertificates());
    peer.KeepSeen(false);
    return peer;
}

httplib::SSLClient& Client() {
    static httplib::SSLClient client("127.0.0.1", Bureau().Port());
    client.set_ca_cert_path(ProgramCertificates().caCert.c_str());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(kwo::fuzz::Bytes(data, size));
    httplib::SSLClient& client = Client();
    const httplib::Headers agent = {{"qydjxh", "1"}, {"sfpz", "P-1"}};
    for (const char* path : {"/sxfw/api/x", "/sxfw/api/J025", "/sxfw/echo", "/dkdj/api/QY01"})
        if (!client.Post(path, agent, body, "application/json"))
            std::abort();  // the bureau no longer answers
    const httplib::MultipartFormDataItems form = {{"ACTION_CODE", "6012", "", ""},
                                                  {"DJXH", body, "", ""},
                                                  {"FILE", body, "request.zip", "application/zip"}};
    if (!client.Post("/sbzs/action", form))
        std::abort();
    return 0;
}
