#pragma once
// The equity-transfer attached form of the non-resident declaration: the form's manager over
// KWO_FJM_GQZRFB and its row tables, following the equity-transfer rows of KWO_FJM_FLDSDB in the
// month of the non-resident declare manager.

#include "declaring/equity/GQZRFBManager.h"
#include "nonresident/managers/FJMNeighboursIntf.h"

namespace kwo {

using IFJM_GQZR_TRANSFEROR_Item = IGQZR_TRANSFEROR_Item;
using IFJM_GQZR_TRANSFEREE_Item = IGQZR_TRANSFEREE_Item;
using IFJM_GQZR_TRANSFEROR_Items = IGQZR_TRANSFEROR_Items;
using IFJM_GQZR_TRANSFEREE_Items = IGQZR_TRANSFEREE_Items;
using IFJM_GQZR_Item = IGQZR_Item;
using IFJM_GQZR_Items = IGQZR_Items;

class TFJM_GQZRFB_Manager : public Extends<TFJM_GQZRFB_Manager, TGQZRFB_Manager, IFJM_GQZRFB_Manager> {
  public:
    TFJM_GQZRFB_Manager();
};

const TGQZRFormDesc& FJMGQZRForm();

}  // namespace kwo
