#include "classified/service/FLSDGQZRFBManager.h"

#include "classified/ClassifiedTexts.h"
#include "classified/service/FLSDDeclareManagerIntf.h"
#include "classified/service/ScheduleMonth.h"
#include "declaring/equity/GQZRFBIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"

namespace kwo {

const TGQZRFormDesc& FLSDGQZRForm() {
    static const TGQZRFormDesc desc{"TFLSD_GQZRFB_Manager",
                                    "KWO_FLSD_GQZRFB",
                                    "KWO_FLSD_GQZR_CRFMXB",
                                    "KWO_FLSD_GQZR_SRFMXB",
                                    "KWO_FLSD_MXB",
                                    [] { return GetSDXMCodeDict()->GetGQZRDM(); },
                                    [] {
                                        Ref<IKWO_FLSD_DeclareManager> manager = GetKWO_FLSD_DeclareManager();
                                        if (!manager)
                                            throw std::runtime_error(kFLSDDeclareManagerUnavailableText);
                                        return manager->GetSDYF();
                                    },
                                    kEquityFormTemplate,
                                    4};
    return desc;
}

TFLSD_GQZRFB_Manager::TFLSD_GQZRFB_Manager() : Extends(FLSDGQZRForm()) {}

Ref<IFLSD_GQZRFB_Manager> GetFLSD_GQZRFB_Manager() noexcept {
    static CacheCell<IFLSD_GQZRFB_Manager> cell;
    return ObtainSchedule(cell, kFLSDEquityFormUnavailableText, "[FLSD_GQZRFB_Manager]");
}

}  // namespace kwo
