#pragma once
// The equity-transfer attached form of the non-resident declaration: the form's manager over
// KWO_FJM_GQZRFB and its row tables, following the equity-transfer rows of KWO_FJM_FLDSDB in the
// month of the non-resident declare manager.

#include "declaring/equity/GQZRFBManager.h"
#include "nonresident/managers/FJMNeighboursIntf.h"

namespace kwo {

KWO_GQZR_MODULE_NAMES(FJM)

class TFJM_GQZRFB_Manager : public Extends<TFJM_GQZRFB_Manager, TGQZRFB_Manager, IFJM_GQZRFB_Manager> {
  public:
    TFJM_GQZRFB_Manager();
};

const TGQZRFormDesc& FJMGQZRForm();

}  // namespace kwo
