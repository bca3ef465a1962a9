#pragma once
// The bureau pass-through of the integration (khdId 20): one request of the payroll program sent to
// the bureau through the client, without the database. Each request builds an environment of its own:
// the service library started (unless the process runs it already), the host's platform bridge
// registered, the HTTP client set up from the area's communication file, settings and proxy, the
// decrypted body posted as a signed JSON request, and the answer handed back, encrypted when the
// request's header asks so.
//
// What the payroll program sends encrypted ("body", "header", "token") is decrypted in memory; the
// answer's work files live in a private folder removed when the request ends. TLS always verifies the
// bureau; "sSSLVersion" is read, but only TLS 1.2 and later are offered.

#include <filesystem>
#include <optional>
#include <string>

#include "integration/hostfactory/EventRequest.h"
#include "integration/hostfactory/HostInstallation.h"
#include "integration/hostfactory/PayrollEventJson.h"

namespace kwo {
class IHttpClient;
class IServiceFactory;
}  // namespace kwo

namespace kwo::payroll {

// What the area's communication file says of the bureau's server.
struct TCommunication {
    std::string server;  // "https://host"
    int port = 0;
    int timeout = 0;  // seconds; 0 keeps the client's own
    std::string action;
    std::string rootCert;  // the CA file that vouches for the server (beside the file when relative)
};

class TOptionWithNoDataBase {
  public:
    TOptionWithNoDataBase(THostInstallation installation, json request);
    ~TOptionWithNoDataBase();
    TOptionWithNoDataBase(const TOptionWithNoDataBase&) = delete;
    TOptionWithNoDataBase& operator=(const TOptionWithNoDataBase&) = delete;

    // The whole pass-through; true only when the answer reports success. Without an answer (an
    // exception) `answer` stays empty.
    static bool HttpPost(const THostInstallation& installation, const json& request,
                         std::optional<std::string>& answer);

    bool InitDKDJEnvironment(TEventAnswer& answer);
    bool DoHttpPost(TEventAnswer& answer);
    bool FinalDKDJEnvironment();

    // The area's files: by the first 4 characters of "locationCode", then its first 2, then "default";
    // "ds_differ/" before the folder itself. Empty for a file that exists nowhere.
    void FindAreaConfigFiles(std::filesystem::path& communication, std::filesystem::path& settings) const;
    // [SysConfig] "sSSLVersion" of the area settings (the DES file form): 0 to 3, else 2.
    bool ReadSSLVersion(const std::filesystem::path& settings, int& version);
    static bool ReadCommunicationConfig(const std::filesystem::path& file, TCommunication& out);
    // The decrypted content of an encrypted member; empty on any failure.
    std::string DecodeParam(const std::string& name) const;

  private:
    bool InitHttpClient(IHttpClient& client, std::string& serverAddress);
    void InitServiceFactoryParams(IServiceFactory& factory);
    // The request's url, djxh, sdyf and locationCode in their allowed forms; false with the reason.
    bool CheckRequest(std::string& reason) const;

    THostInstallation installation_;
    json request_;
    TEventLimits limits_ = TEventLimits::Load();
    void* library_ = nullptr;
    bool startedFactory_ = false;
};

}  // namespace kwo::payroll
