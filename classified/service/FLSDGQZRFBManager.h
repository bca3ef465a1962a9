#pragma once
// The equity-transfer attached form of the classified declaration: the form's manager over
// KWO_FLSD_GQZRFB and its row tables, following the equity-transfer rows of KWO_FLSD_MXB in the month
// of the classified declare manager.

#include "declaring/equity/GQZRFBManager.h"

namespace kwo {

KWO_GQZR_MODULE_NAMES(FLSD)

class IFLSD_GQZRFB_Manager : public virtual IGQZRFB_Manager {
  public:
    KWO_INTERFACE("{7B9F2869-4F26-459A-AF3E-ABE162033EBE}");
    using Base = IGQZRFB_Manager;
};

class TFLSD_GQZRFB_Manager : public Extends<TFLSD_GQZRFB_Manager, TGQZRFB_Manager, IFLSD_GQZRFB_Manager> {
  public:
    TFLSD_GQZRFB_Manager();
};

const TGQZRFormDesc& FLSDGQZRForm();

// The module's manager, got or created through the service factory; null (traced) when it cannot be
// had.
Ref<IFLSD_GQZRFB_Manager> GetFLSD_GQZRFB_Manager() noexcept;

}  // namespace kwo
