#pragma once
// The equity-transfer attached form of the classified declaration: the form's manager over
// KWO_FLSD_GQZRFB and its row tables, following the equity-transfer rows of KWO_FLSD_MXB in the month
// of the classified declare manager.

#include "declaring/equity/GQZRFBManager.h"
#include "framework/module/RecordFields.h"

namespace kwo {

using IFLSD_GQZR_TRANSFEROR_Item = IGQZR_TRANSFEROR_Item;
using IFLSD_GQZR_TRANSFEREE_Item = IGQZR_TRANSFEREE_Item;
using IFLSD_GQZR_TRANSFEROR_Items = IGQZR_TRANSFEROR_Items;
using IFLSD_GQZR_TRANSFEREE_Items = IGQZR_TRANSFEREE_Items;
using IFLSD_GQZR_Item = IGQZR_Item;
using IFLSD_GQZR_Items = IGQZR_Items;

KWO_KIND_INTERFACE(IFLSD_GQZRFB_Manager, IGQZRFB_Manager, "{7B9F2869-4F26-459A-AF3E-ABE162033EBE}");

class TFLSD_GQZRFB_Manager : public Extends<TFLSD_GQZRFB_Manager, TGQZRFB_Manager, IFLSD_GQZRFB_Manager> {
  public:
    TFLSD_GQZRFB_Manager();
};

const TGQZRFormDesc& FLSDGQZRForm();

// The module's manager, got or created through the service factory; null (traced) when it cannot be
// had.
Ref<IFLSD_GQZRFB_Manager> GetFLSD_GQZRFB_Manager() noexcept;

}  // namespace kwo
