#include "auth/filepass/SBMMChange.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "transport/BureauScheme.h"

namespace kwo::auth {

namespace {

// What the bureau keeps of a password: the MD5 of its GBK bytes.
std::string Md5OfGbk(const std::string& password) {
    return bureau::Md5Hex(Utf8ToGbk(password).value_or(password));
}

}  // namespace

bool PostSbmmChange(TSbmmLock& lock, const std::string& agentCode, const std::string& oldPassword,
                    const std::string& newPassword, std::string& message) {
    Ref<IWireLink> link = GetGlobalVars()->GetAuxWireLink();
    Ref<INetInfo> request = link ? link->NewNetInfo("6029") : Ref<INetInfo>();
    if (!request) {
        message = link ? link->GetErrorInfo()->GetErrorMsg() : "创建通讯组件接口失败！";
        return false;
    }
    request->GetHead()->SetSBMM(Md5OfGbk(oldPassword));
    request->GetHead()->SetNEWSBMM(Md5OfGbk(newPassword));
    const int result = link->HttpPost(request.get());
    message = link->GetErrorInfo()->GetErrorMsg();
    switch (result) {
        case -1:
        case 1:
        case 8001:
        case 9001:
        case 9002:
        case 9999:
            return false;
        case 2:
            if (lock.Wrong())
                message = "抱歉，您的原密码已输错5次，申报密码修改功能将锁定，请5分钟后再试。";
            else
                message = "原密码错误！您还有" + std::to_string(lock.Tries()) + "次机会。";
            return false;
        default:
            break;
    }
    lock.Clear(agentCode);
    lock.Reset();
    message.clear();
    return true;
}

}  // namespace kwo::auth
