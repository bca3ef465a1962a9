#include "nonresident/screens/FJMGQZRSource.h"

#include "declaring/screens/GQZRScreens.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

Ref<IFJM_GQZRFB_Manager> FormManager(std::string& message) {
    Ref<IFJM_GQZRFB_Manager> manager = GetFJM_GQZRFB_Manager();
    if (!manager)
        message = kFJMEquityFormUnavailableText;
    return manager;
}

Ref<IGQZRFB_Manager> TFJMGQZRSource::Manager(std::string& message) {
    return Ref<IGQZRFB_Manager>(FormManager(message));
}

void TFJMGQZRSource::OpenEditor(const std::string& gqzrwyid, QWidget* caller) {
    CallFunc("09-02-16-00", ui::GQZREditorParams(gqzrwyid, caller), caller);
}

}  // namespace kwo::fjmscreens
