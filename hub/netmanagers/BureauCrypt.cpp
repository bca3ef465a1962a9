#include "hub/netmanagers/BureauCrypt.h"

#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "transport/BureauScheme.h"
#include "transport/TransportSettings.h"

namespace kwo {

bool BureauEncryptFile(const std::string& source, const std::string& target, std::string& message) {
    IServiceFactory* f = GetServiceFactory();
    Ref<IBaseFuncs> base = f ? f->FindNamed<IBaseFuncs>("Default") : Ref<IBaseFuncs>();
    if (!base) {
        message = kBaseFuncsUnavailableText;
        return false;
    }
    if (!base->EncryptFile(source, target, bureau::kBodyMode, TransportSettings::Load().bodyKey)) {
        message = base->GetLastErrorText();
        return false;
    }
    return true;
}

bool TBureauCrypt::InitCrypt(const std::string& kind, std::string&) {
    kind_ = kind;
    return true;
}

bool TBureauCrypt::Encrypt(const std::string& source, const std::string& target, int, std::string& message) {
    return BureauEncryptFile(source, target, message);
}

bool TBureauCrypt::GetCertData(std::string& data, std::string&) {
    data.clear();  // the route proves nothing about the filer
    return true;
}

bool TBureauCrypt::GetCertSerial(std::string& serial, std::string& message) {
    serial.clear();
    message = "当前申报认证方式[" + kind_ + "]没有证书序列号。";
    return false;
}

}  // namespace kwo
