#include "declaring/DeclareFileSettings.h"

#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo {

TDeclareFileSettings ReadDeclareFileSettings() {
    TDeclareFileSettings s;
    Ref<ISysConfig> config = GetSysConfig();
    auto read = [&](const char* key, std::string& value) {
        value = config->ReadValue("DeclareFiles", key, value);
    };
    read("TechnicDzqjbs", s.technicDzqjbs);
    read("TechnicPassword", s.technicPassword);
    read("TaxmlDataNamespace", s.taxmlDataNamespace);
    read("TaxmlServiceNamespace", s.taxmlServiceNamespace);
    return s;
}

}  // namespace kwo
