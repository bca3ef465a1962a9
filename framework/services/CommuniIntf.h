#pragma once
// The communication settings the platform bridge hands out: a server entry, a communication
// configuration of the frame, and the portal's proxy settings. None is registered with the factory;
// only the bridge makes them.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

// A copy of one server entry; setting a value changes only the copy.
class ICommuniServer : public virtual IInterface {
  public:
    KWO_INTERFACE("{70E05D4F-EA19-4C82-860B-DBF6EB95B337}");
    virtual std::string GetServerIP() = 0;
    virtual int GetPort() = 0;
    virtual std::string GetServerAction() = 0;
    virtual void SetServerIP(const std::string& value) = 0;
    virtual void SetPort(int value) = 0;
    virtual void SetServerAction(const std::string& value) = 0;
};

// One communication configuration of the frame, read and written through; valid while the frame keeps
// its configuration. Properties P1 ... P16 in their order; P4 is the time-out in seconds.
class ICommuniConfig : public virtual IInterface {
  public:
    KWO_INTERFACE("{289828BF-B2DD-4620-AF29-7270CB3B95EC}");
    virtual std::string GetName() = 0;  // P1
    virtual void SetName(const std::string& value) = 0;
    virtual std::string GetCaption() = 0;  // P2
    virtual void SetCaption(const std::string& value) = 0;
    virtual int GetCommType() = 0;  // P3
    virtual void SetCommType(int value) = 0;
    virtual int GetTimeOut() = 0;  // P4
    virtual void SetTimeOut(int value) = 0;
    virtual int GetRetryCount() = 0;  // P5
    virtual void SetRetryCount(int value) = 0;
    virtual int GetUseProxy() = 0;  // P6
    virtual void SetUseProxy(int value) = 0;
    virtual std::string GetProtocol() = 0;  // P7
    virtual void SetProtocol(const std::string& value) = 0;
    virtual int GetConnectTimeOut() = 0;  // P8
    virtual void SetConnectTimeOut(int value) = 0;
    virtual std::string GetContentType() = 0;  // P9
    virtual void SetContentType(const std::string& value) = 0;
    virtual int GetUseSSL() = 0;  // P10
    virtual void SetUseSSL(int value) = 0;
    virtual std::string GetCertFile() = 0;  // P11
    virtual void SetCertFile(const std::string& value) = 0;
    virtual int GetBufferSize() = 0;  // P12
    virtual void SetBufferSize(int value) = 0;
    virtual int GetCompress() = 0;  // P13
    virtual void SetCompress(int value) = 0;
    virtual int GetEncrypt() = 0;  // P14
    virtual void SetEncrypt(int value) = 0;
    virtual int GetEnabled() = 0;  // P15
    virtual void SetEnabled(int value) = 0;
    virtual int GetVersion() = 0;  // P16, read only
    // A new copy of the server entry.
    virtual Ref<ICommuniServer> GetServer() = 0;
    // Any value of the configuration by name, as text; empty when absent.
    virtual std::string GetValue(const std::string& name) = 0;
    virtual void SetValue(const std::string& name, const std::string& value) = 0;
};

// A copy of the proxy settings of proxy.ini; setters change only the copy.
class IProxyParams : public virtual IInterface {
  public:
    KWO_INTERFACE("{95AEA975-F690-484A-BCCA-0CD125BC8594}");
    virtual bool GetAuthor() = 0;  // the proxy needs a user and password
    virtual bool GetEnable() = 0;
    virtual int GetMode() = 0;  // 0, 1 or 2
    virtual std::string GetPassword() = 0;
    virtual int GetPort() = 0;
    virtual std::string GetServer() = 0;
    virtual std::string GetUser() = 0;
    virtual void SetAuthor(bool value) = 0;
    virtual void SetEnable(bool value) = 0;
    virtual void SetMode(int value) = 0;  // another value than 0, 1 or 2 leaves the mode
    virtual void SetPassword(const std::string& value) = 0;
    virtual void SetPort(int value) = 0;
    virtual void SetServer(const std::string& value) = 0;
    virtual void SetUser(const std::string& value) = 0;
};

}  // namespace kwo
