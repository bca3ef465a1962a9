#include "classified/screens/FLSDGQZRSource.h"

#include "classified/ClassifiedTexts.h"
#include "classified/screens/FLSDScreenServices.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/GQZRScreens.h"

namespace kwo::flsdscreens {

Ref<IGQZRFB_Manager> TFLSDGQZRSource::Manager(std::string& message) {
    Ref<IFLSD_GQZRFB_Manager> manager = GQZRFormManager();
    if (!manager)
        message = kFLSDEquityFormUnavailableText;
    return Ref<IGQZRFB_Manager>(manager);
}

std::string TFLSDGQZRSource::Month() {
    return CurrentSDYF();
}

bool TFLSDGQZRSource::IsDeclared() {
    std::string message;
    Ref<IKWO_FLSD_DeclareManager> declare = DeclareManager(message);
    return declare && declare->IsDeclared();
}

void TFLSDGQZRSource::OpenEditor(const std::string& gqzrwyid, QWidget* caller) {
    ui::CallFunc("300-05-03-04-00", ui::GQZREditorParams(gqzrwyid, caller), caller, "ShowGQZRFB");
}

}  // namespace kwo::flsdscreens
