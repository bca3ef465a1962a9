#pragma once
// The bureau message managers and the certificate manager that the global services hand out
// (hub/netmanagers implements them; docs/BureauMessages.md describes the road).
//
// No operation throws. A manager keeps the code and message of its last failed request in its error
// record; a successful request leaves the record with code 0 and an empty message.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Interface.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

namespace kwo {

// One file of a request (the name under which it is sent, and the local file) or of an answer (the
// name in the answer and the full path of the unpacked file).
class INetFileItem : public virtual IInterface {
  public:
    KWO_INTERFACE("{AB6D1B3D-AAF4-4E07-A5FA-04246D3E742E}");

    virtual std::string GetName() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetFileName() = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
};

class INetFileItems : public virtual IInterface {
  public:
    KWO_INTERFACE("{1356DA37-8BFE-452F-87FE-23308913BA37}");

    virtual int GetCount() = 0;
    virtual Ref<INetFileItem> GetItem(int index) = 0;  // empty outside the list
    virtual int Add(INetFileItem* item) = 0;           // the new index; -1 for a null item
    virtual Ref<INetFileItem> NewItem() = 0;           // a new empty item, not yet in the list
    virtual void Clear() = 0;
};

// The head fields of one request. NewNetInfo fills them from Action.ini and the agent; the caller sets
// what belongs to its request. Every field is sent as a form field of the multipart post.
class IHttpHead : public virtual IInterface {
  public:
    KWO_INTERFACE("{C4FA969F-E2D8-427F-95C2-AFF2B904443A}");

    // Any field by name (names as the bureau spells them); empty when not set.
    virtual std::string GetField(const std::string& name) = 0;
    virtual void SetField(const std::string& name, const std::string& value) = 0;
    virtual int GetFieldCount() = 0;
    virtual std::string GetFieldName(int index) = 0;

    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetZIPFILENAME(const std::string& value) = 0;
    virtual void SetZFPCH(const std::string& value) = 0;
    virtual void SetZYXX(const std::string& value) = 0;
    // "key=value;key=value;"; the manager adds reqsource when it is missing.
    virtual void SetTAG(const std::string& value) = 0;
    // The old and the new declaration password of service 6029, as MD5 digests (32 lower-case digits).
    virtual void SetSBMM(const std::string& value) = 0;
    virtual void SetNEWSBMM(const std::string& value) = 0;
    // The certificate field that the tax-risk manager sends as the header "sfpz".
    virtual std::string GetSFPZ() = 0;
    virtual void SetSFPZ(const std::string& value) = 0;
};

// One request: its code, head, request files, and after a post the answer's files (full paths of the
// unpacked files, SB_HEAD.xml among them) or, for the JSON styles, the answer text. The unpacked
// answer lies in a folder of this request that goes when the request is released or posted again.
class INetInfo : public virtual IInterface {
  public:
    KWO_INTERFACE("{6E7E0D3F-861A-4C9A-B49C-3A823B739A56}");

    virtual std::string GetActionCode() = 0;
    virtual Ref<IHttpHead> GetHead() = 0;
    virtual Ref<INetFileItems> GetFiles() = 0;
    virtual Ref<INetFileItems> GetReplyFiles() = 0;
    // The JSON body of a J-code or tax-risk request.
    virtual std::string GetRequestData() = 0;
    virtual void SetRequestData(const std::string& text) = 0;
    // The answer text of the last post (the JSON style: the answer with its data opened); kept after a
    // failed post when the bureau answered.
    virtual std::string GetResponseData() = 0;
};

// A bureau message manager of the XML, JSON or tax-risk style.
class IWireLink : public virtual IInterface {
  public:
    KWO_INTERFACE("{AA96915E-1EA1-48CD-A695-18F496390F06}");

    // A new request of an action or service code of Action.ini; empty with the reason in the error
    // record for a code Action.ini does not know.
    virtual Ref<INetInfo> NewNetInfo(const std::string& code) = 0;
    // XML style: the bureau's result code (-1 when no answer could be had; 8001, 9001, 9002, 9999 and
    // -1 are failures). JSON and tax-risk styles: 0 when the answer's type is "SUCCESS", 1 when the
    // bureau refused, -1 when no usable answer came. Any nonzero result leaves code and reason in the
    // error record.
    virtual int HttpPost(INetInfo* request) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // After a failed HttpPost: true when the request provably never reached the bureau (it failed
    // before it was sent, or its connection or TLS handshake did), so the bureau cannot have acted on
    // it; false when it may have arrived (always so for the JSON and tax-risk styles).
    virtual bool GetNothingSent() = 0;
};

// A notification around an encryption; callers pass 0 (a null sender).
using TCANotify = std::function<void(intptr_t)>;

// Certificates, the declaration password and the bureau token.
class ICAManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{4A87EA8E-AEEE-4788-9569-061C7E779BE6}");

    // The authentication kind in effect ("0006", "0013", ...): the current agent's user setting
    // "cryptType"; when it changed, the crypt plug-in that cryptConfig.xml names for it is set up
    // again. Empty when none could be set up.
    virtual std::string GetCurrentCrypt() = 0;
    virtual std::string GetCAKind() = 0;
    // Encrypts a file through the plug-in of the current kind. False with "加密类型没有设置！" when no
    // kind is in effect, or with the plug-in's reason ("系统异常，加密失败！" when it gives none).
    virtual bool Encrypt(const std::string& source, const std::string& target, std::string& message) = 0;

    virtual TCANotify GetOnBeforeEncrypt() = 0;
    virtual void SetOnBeforeEncrypt(TCANotify notify) = 0;
    virtual TCANotify GetOnAfterEncrypt() = 0;
    virtual void SetOnAfterEncrypt(TCANotify notify) = 0;

    // Two per-request values kept for the next send (callers reset them to 0 and nil). HeldValueA and
    // HeldValueB are other names of the same two.
    virtual int GetCAOption() = 0;
    virtual void SetCAOption(int value) = 0;
    virtual Ref<IInterface> GetCAReference() = 0;
    virtual void SetCAReference(IInterface* value) = 0;
    virtual void SetHeldValueA(int value) = 0;
    virtual void SetHeldValueB(IInterface* value) = 0;

    // 0 at creation; 1 = bureau encryption without proof of the filer; 9 = the plug-in shows no dialog.
    virtual int GetEncryptKind() = 0;
    virtual void SetEncryptKind(int value) = 0;
    // 0 at creation; nonzero = the filer's identity needs no further proof.
    virtual int GetIdentityVerified() = 0;
    virtual void SetIdentityVerified(int value) = 0;
    virtual uint8_t GetAskPassword() = 0;  // 1 at creation
    virtual void SetAskPassword(uint8_t value) = 0;
    virtual uint8_t GetKeepToken() = 0;  // 1 at creation
    virtual std::string GetSessionToken() = 0;
    virtual void SetSessionToken(const std::string& token) = 0;
    virtual void SetDynamicCode(const std::string& code) = 0;

    // True when a valid bureau token is held or was just obtained (service J119); false with the
    // message for the user. The view (may be null) shows the progress texts.
    virtual bool CheckToken(IProgressView* view, std::string& message) = 0;
    // The token of the last successful check.
    virtual std::string GetToken() = 0;

    // The identity-credential request: reads "YBLSH" of the parameter text; 0 and the JSON object text
    // (yblsh, djxh, rzfs "9999", data, cafile, caxlh for kind "0013", and the members of `extendJson`)
    // in `out`; -1 with the reason ("加密失败。" when the encryption failed) in `out`.
    virtual int BuildSFPZRequest(const std::string& params, const std::string& businessXml,
                                 const std::string& extendJson, std::string& out) = 0;
    // The same for the current agent with a new YBLSH and no business text: 0 with the JSON text in
    // `message`, else the reason.
    virtual int BuildSFPZRequest(int option, IInterface* reference, std::string& message) = 0;

    // 0, or -1 with "您的新密码过于简单，必须为8-20位的数字与字母的组合，且字母必须包含有大、小写。"
    virtual int CheckSBMMRule(const std::string& password, std::string& message) = 0;
    virtual int CheckPasswordStrength(const std::string& password, std::string& message) = 0;
    // Service J030: whether the agent has a declaration password at the bureau. 0 on an answer, -1 on
    // failure with the reason.
    virtual int CheckSFSZSBMM(bool& isSet, std::string& message, int option) = 0;
    // Service J031: sets or changes the declaration password. 0 when accepted.
    virtual int ChangeSBMM(const std::string& oldPassword, const std::string& newPassword, int option,
                           std::string& message) = 0;
    // Service J032: checks the declaration password with the bureau. 0 when verified, 2 with the
    // bureau's message (holding "密码错误" for a wrong password), 3 for a temporary password that must be
    // changed first, -1 on failure with the reason.
    virtual int VerifySbmm(const std::string& password, std::string& message) = 0;
    // The digest of the current agent's declaration password as the bureau last verified it in this run
    // (VerifySbmm) or took it (ChangeSBMM); empty when none. What the requests that change the agent's
    // months, payments or password carry as their proof (SBMM, sbmm).
    virtual std::string GetProvedPasswordDigest() = 0;
    // The revenue file through the plug-in; without a plug-in that offers it, the open-file dialog
    // "选择配置表信息导入文件" for "ZIP文件|*.zip".
    virtual bool SelectRevenueFile(std::string& path, std::string& displayName, std::string& message) = 0;
};
// The certificate manager cannot be had from the service factory.
inline constexpr const char* kCAManagerUnavailableText = "创建认证管理组件接口失败！";
// What the certificate manager and the declaration-password screens tell alike.
inline constexpr const char* kIllegalCryptConfigText = "配置cryptConfig.xml文件非法，请检查！";
inline constexpr const char* kTemporaryPasswordText = "当前为临时密码，请修改后再进行申报。";
inline constexpr const char* kQueryingPasswordStateText = "正在查询申报密码设置状态，请稍候";
inline constexpr const char* kPasswordIsTaxNumberTailText = "新密码不能为您企业税号后六位，请重新设置！";

}  // namespace kwo
