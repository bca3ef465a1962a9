#pragma once
// The local bureau peer of the tests: an HTTPS server on 127.0.0.1 that answers as the bureau does.
//
//   POST /sbzs/...   multipart bureau requests; answers the XML reply whose data is a zip with SB_HEAD.xml
//   POST /dkdj/...   signed, encrypted JSON requests (checked); answers signed JSON with sealed data
//   POST /sxfw/...   plain JSON of the tax-risk service; echoes it
//   GET  /files/...  files registered by the test, with HEAD, Last-Modified and byte ranges
//   GET  /status/N   answers status N
//
// Faults can be scripted per path prefix. The peer uses the transport's own scheme functions and the
// base functions of the service library, so both sides of the road run the same code.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/bureau/TestCertificates.h"
#include "transport/TransportSettings.h"

namespace httplib {
class SSLServer;
struct Request;
}  // namespace httplib

namespace kwo::bureau_test {

enum class Fault {
    None,
    Timeout,         // never answers (until the peer stops or the fault is cleared)
    BrokenZip,       // the multipart answer's data is no zip
    WrongSignature,  // the JSON answer is signed with another key
    ServerError,     // HTTP 500
    RangeRefused,    // every ranged request is answered 416
    NotGzip,         // the JSON answer comes without gzip
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::map<std::string, std::string> fields;  // multipart fields (file parts: their content)
    std::string plainJson;                      // JSON posts: the opened body
    bool signatureValid = false;                // JSON posts: the request signature checked out
    std::string Header(const std::string& name) const;
};

class BureauPeer {
  public:
    enum class Identity { Trusted, OtherHost, SelfSigned };
    BureauPeer(const CertFiles& certs, Identity identity = Identity::Trusted,
               TransportSettings settings = TransportSettings::Defaults());
    ~BureauPeer();
    BureauPeer(const BureauPeer&) = delete;
    BureauPeer& operator=(const BureauPeer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;

    void SetFault(const std::string& pathPrefix, Fault fault);
    void ClearFaults();
    // A file under /files/<name>.
    void AddFile(const std::string& name, std::string bytes, const std::string& lastModified);
    // Runs at the start of every request (on the server's thread).
    void SetRequestHook(std::function<void(const std::string& path)> hook);

    std::vector<SeenRequest> Seen() const;
    size_t CountSeen(const std::string& method, const std::string& pathPrefix) const;
    void Stop();

  private:
    struct File {
        std::string bytes;
        std::string lastModified;
    };
    Fault FaultOf(const std::string& path) const;
    void Record(SeenRequest r);
    void Hang();
    void Routes();

    TransportSettings settings_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Fault> faults_;
    std::map<std::string, File> files_;
    std::vector<SeenRequest> seen_;
    std::function<void(const std::string&)> hook_;
    int sessions_ = 0;
};

// The data of a multipart answer: a zip with SB_HEAD.xml (text of the caller's).
std::string ZipWithHead(const std::string& headXml);
// The content of one entry of a zip; false when the bytes are no zip or lack the entry.
bool ReadZipEntry(const std::string& zip, const std::string& entry, std::string& content);

}  // namespace kwo::bureau_test
