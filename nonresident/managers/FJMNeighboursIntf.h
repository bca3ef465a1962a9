#pragma once
// The two attached-form managers of the non-resident declaration, which its categories name by GUID:
// services of their own, found by their GUIDs in the service library (null until they register); the
// reduction form's interface is nonresident/reliefs'. The declaration manager and the month summary
// records the item managers use are the declaration's (nonresident/declaration).

#include <string>

#include "framework/module/BusinessObject.h"
#include "nonresident/reliefs/FJMReliefsIntf.h"

namespace kwo {

// The equity-transfer attached form of the non-resident declaration.
class IFJM_GQZRFB_Manager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}");
    using Base = IBusinessObject;
};

// Null when the manager cannot be had, the failure traced under the manager's tag.
Ref<IKWO_FJM_JMXXManager> GetKWO_FJM_JMXXManager() noexcept;
Ref<IFJM_GQZRFB_Manager> GetFJM_GQZRFB_Manager() noexcept;

}  // namespace kwo
