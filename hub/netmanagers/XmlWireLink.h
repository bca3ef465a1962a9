#pragma once
// The XML-style message manager (GetWireLink, and a second instance for GetAuxWireLink): the request
// files go zipped (and encrypted where the action or "Force_Crypt" asks) with the head fields as a
// multipart form; the answer's package is unpacked into the request's folder and SB_HEAD.xml gives the
// bureau's result code. Asynchronous actions are polled for while the bureau answers "WAIT".

#include "hub/netmanagers/WireLinkBase.h"

namespace kwo {

class TXmlWireLink : public TWireLinkBase {
  public:
    TXmlWireLink(IGlobalVars& hub, HttpClientSource client)
        : TWireLinkBase(hub, std::move(client), "XML", "TXmlWireLink") {}

  protected:
    void FillHead(TNetInfo& request) override;
    // A post that threw leaves no work folder behind.
    void AfterFault(TNetInfo& request) override { request.RemoveWorkFolder(); }

  private:
    int Post(TNetInfo& request) override;
    // The zipped (and encrypted) request package in the work folder; empty when the request has no
    // files. Sets SJJMFS. False with the error set.
    bool BuildPackage(TNetInfo& request, const std::string& folder, std::string& package);
    // Reads the answer package into the request; the bureau's result code.
    int ReadAnswer(TNetInfo& request, const std::string& data, const std::string& folder);
};

}  // namespace kwo
