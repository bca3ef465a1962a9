#pragma once
// One communication configuration of a sub-application, as the frame keeps it: sixteen properties in
// a fixed order, the server entry, and further values by name. Read from the sub-application's
// "Configs/CommuniConfig.ini", one section per configuration:
//
//   [Configs]
//   Names=GRSDSFSJSCOMMUNICATION,...
//   [GRSDSFSJSCOMMUNICATION]
//   ServerIP=https://example.test  Port=443  ServerAction=/api  TimeOut=30
//   (the property names below; any other key is a value by name)
//
// Property order (P1 ... P16) and kinds: Name text, Caption text, CommType int, TimeOut int (the
// time-out in seconds), RetryCount int, UseProxy int, Protocol text, ConnectTimeOut int, ContentType
// text, UseSSL int, CertFile text, BufferSize int, Compress int, Encrypt int, Enabled int, and Version
// int (read only).

#include <array>
#include <map>
#include <string>

#include "outside/frameinfo/DataVO.h"
#include "outside/frameinfo/FrameApi.h"

namespace kwo::frame {

struct TCommuniServerEntry {
    std::string serverIP;
    int port = 0;
    std::string serverAction;
};

class FRAME_API TCommuniConfigObject : public TFrameObject {
  public:
    static constexpr int kPropertyCount = 16;
    // The name of property `index` (0 for P1); empty outside.
    static std::string PropertyName(int index);
    static bool IsTextProperty(int index);

    Kind ObjectKind() const override { return Kind::CommuniConfig; }

    std::string GetText(int index) const;
    void SetText(int index, const std::string& value);
    int GetInt(int index) const;
    void SetInt(int index, int value);

    const TCommuniServerEntry& Server() const { return server_; }
    TCommuniServerEntry& Server() { return server_; }

    // Any value by name (the properties and the server entry included); empty when absent.
    std::string GetValue(const std::string& name) const;
    void SetValue(const std::string& name, const std::string& value);

  private:
    std::map<std::string, std::string> values_;  // upper-case names
    TCommuniServerEntry server_;
};

}  // namespace kwo::frame
