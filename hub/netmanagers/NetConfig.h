#pragma once
// The configuration of the bureau messages (docs/NetConfigs.md): the actions and services of
// Action.ini, the servers of MainCommunication.ncc and the proxy of proxy.ini. Read from the
// sub-application's Configs folder; proxy.ini of the user-data folder, when present, wins over the
// shipped one.

#include <cstdint>
#include <string>

namespace kwo {

class IHttpClient;

// One action (XML style) or service (JSON and tax-risk styles) of Action.ini.
struct ActionSettings {
    std::string code;
    std::string name;
    std::string style;          // "XML", "JSON" or "SXFW"
    std::string communication;  // the COMMUNICATION of MainCommunication.ncc
    std::string path;           // below the server's address
    bool encrypt = false;       // the request files go through the certificate manager
    bool async = false;         // AsyncFeedbackPoll: the answer may be "wait", then it is polled for
    std::string head;           // head fields "name=value;..." every request of the action carries
};

// The shared values of Action.ini [Common].
struct CommonNetSettings {
    int64_t answerSizeLimit = 100 * 1024 * 1024;  // bytes of an unpacked answer, all files together
    int answerFileLimit = 1000;                   // files in one answer
    int pollIntervalMs = 3000;
    int pollCount = 20;
};

struct Communication {
    std::string name;
    std::string baseUrl;  // SERVERIP ":" PORT "/" SERVERACTION, without a trailing "/"
    int timeoutSeconds = 120;
    std::string rootCert;  // CA file that verifies the server; empty: the system's store
    // The client certificate presented in the handshake and its key (ConfiguredClientCertificate);
    // empty: none.
    std::string clientCert, clientKey;
};

struct ProxySettings {
    bool enabled = false;
    uint8_t mode = 0;  // 0 HTTP, 1 SOCKS 4, 2 SOCKS 5
    std::string server;
    int port = 80;
    std::string user;
    std::string password;
};

class NetConfig {
  public:
    // `configs`: the Configs folder (ending in "/"); `userData`: the user-data folder.
    NetConfig(std::string configs, std::string userData);

    // False with the reason for a code Action.ini does not list.
    bool Action(const std::string& code, ActionSettings& out, std::string& error) const;
    CommonNetSettings Common() const;
    // False with the reason when MainCommunication.ncc lacks the communication or cannot be read.
    bool FindCommunication(const std::string& name, Communication& out, std::string& error) const;
    ProxySettings Proxy() const;

    // The full address of an action; false with the reason when its server is not configured.
    bool UrlOf(const ActionSettings& action, std::string& url, Communication& server,
               std::string& error) const;
    // Server time-out, trust and proxy into the client, then its Init.
    bool Prepare(IHttpClient& client, const Communication& server, std::string& error) const;

    std::string ActionFile() const { return configs_ + "Action.ini"; }

  private:
    std::string configs_;
    std::string userData_;
};

}  // namespace kwo
