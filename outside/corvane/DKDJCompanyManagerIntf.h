#pragma once
// The company manager of the withholding client: runs the login with the forms the shell hands it and
// keeps the current agent. Found by its GUID; the shell relies only on what is declared here.

#include <string>

#include "framework/core/Interface.h"
#include "outside/ravelin/ProgressViewIntf.h"

namespace kwo {

class IDKDJCompanyManager : public IInterface {
  public:
    KWO_INTERFACE("{D68E0B5B-4805-4120-9E24-DFAF1E6903EA}");

    // False with the reason in GetErrorText.
    virtual bool Init() = 0;
    // Runs the login to its end (an agent entered); false when the user gave up or it failed, with the
    // reason in GetErrorText (empty when the user only cancelled).
    virtual bool Login(IProgressView* progress) = 0;
    virtual std::string GetErrorText() = 0;
};

}  // namespace kwo
