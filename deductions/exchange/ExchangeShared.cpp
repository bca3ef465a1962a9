#include "deductions/exchange/ExchangeShared.h"

#include <map>
#include <optional>

#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/services/BaseFuncsIntf.h"

namespace kwo {

void ZXFJKCBindValue(IDBParam* p, const ZXFJKCValue& v) {
    if (const int64_t* n = std::get_if<int64_t>(&v))
        p->SetAsInt64(*n);
    else if (const std::string* s = std::get_if<std::string>(&v))
        p->SetAsString(*s);
    else
        p->SetAsCurrency(std::get<Amount>(v).Round(2));
}

void ZXFJKCBind(IDBParamList* params, const std::vector<ZXFJKCValue>& values) {
    for (int i = 0; i < params->GetCount() && i < static_cast<int>(values.size()); ++i)
        ZXFJKCBindValue(params->GetParam(i).get(), values[static_cast<size_t>(i)]);
}

Ref<INetInfo> ZXFJKCNewRequest(const char* code, Ref<IWireLink>& wire, IErrorInfo& error,
                               const char* failure) {
    wire = GetWireLinkJson();
    Ref<INetInfo> request = wire ? wire->NewNetInfo(code) : Ref<INetInfo>();
    if (!request)
        error.SetError(1, wire ? wire->GetErrorInfo()->GetErrorMsg() : std::string(failure));
    return request;
}

bool ZXFJKCCheckToken(IProgressView* view, IErrorInfo* error) {
    std::string message;
    Ref<ICAManager> ca = GetCAManager();
    if (ca && ca->CheckToken(view, message))
        return true;
    error->SetError(1, message);
    return false;
}

ZXFJKCRecordEnv ZXFJKCCurrentRecordEnv() {
    ZXFJKCRecordEnv env;
    env.agent = ZXFJKCCurrentAgent();
    env.codes = ZXFJKCCurrentKindCodes();
    env.chinaCode = GetGJDQCodeDict()->GetChinaCode();
    env.gjjLoanCode = GetDKFSCodeDict()->GetGJJDKCode();
    env.commercialLoanCode = GetDKFSCodeDict()->GetSYDKCode();
    env.onlyChildCode = GetNSRSFCodeDict()->GetDSZNCode();
    // Read here once for every year, so that the download's workers read no dictionary.
    std::map<std::string, Amount> standards;
    if (Ref<IZHCSCodeDict> dict = GetZHCSCodeDict())
        for (int year = 2019; year <= 2100; ++year)
            standards[std::to_string(year)] = dict->GetZXFJKCBZ("0206", std::to_string(year) + "01");
    env.onlyChildStandard = [standards](const std::string& year) {
        const auto at = standards.find(year);
        return at == standards.end() ? Amount() : at->second;
    };
    env.personLessorCode = GetCZFLXCodeDict()->GetPersonCode();
    IBaseFuncs* base = GetDefaultBaseFuncs();
    env.newRowId = [] { return ZXFJKCNewRowId(); };
    env.newSerial = [base] { return base->NewSerialNo(); };
    env.clean = [base](const std::string& text) { return base->CleanText(text); };
    env.flag = [base](bool value) { return base->BoolToInt(value); };
    return env;
}

ZXFJKCKindCodes ZXFJKCCurrentKindCodes() {
    ZXFJKCKindCodes k;
    if (Ref<IZXFJKCCodeDict> codes = GetZXFJKCCodeDict())
        k = {codes->GetZNJYCode(), codes->GetJXJYCode(), codes->GetDBYLCode(),
             codes->GetZFDKCode(), codes->GetZFZJCode(), codes->GetSYLRCode()};
    return k;
}

bool ZXFJKCSaveKCJEOfHead(IKWO_ZXFJKC_SBZB* head, INsrItem* payee, const std::string& code, int agent,
                          const std::string& year, std::string& reason, bool loaded) {
    if (head) {
        if ((!loaded && !head->LoadChildItems()) || head->SaveZXFJKCJE(false) != 0) {
            reason = head->GetErrorInfo()->GetErrorMsg();
            return false;
        }
        return true;
    }
    Ref<IDBCommand> cmd = ZXFJKCCommand(GetDBMechanism().get(),
                                        "DELETE FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :KJYWRID AND NSRID = "
                                        ":NSRID AND BSND = :BSND AND KCLX = :KCLX");
    if (ZXFJKCExecute(cmd.get(), {std::to_string(agent), payee->GetNSRID(), year, code}))
        return true;
    reason = cmd->GetLastErrorText();
    TraceError("[TKWO_ZXFJKC_CategoryManager.SaveKCJEToDB]原因：" + reason + ", SQL：" + cmd->GetSQL());
    return false;
}

bool ZXFJKCSaveKCJEToDB(IKWO_ZXFJKC_Manager* manager, INsrItem* payee, const std::string& code, int agent,
                        const std::string& year, std::string& reason) {
    Ref<IKWO_ZXFJKC_SBZB> head;
    if (manager->LoadDataByNsr(year, payee, head, nullptr) != 0) {
        reason = manager->GetErrorInfo()->GetErrorMsg();
        return false;
    }
    return ZXFJKCSaveKCJEOfHead(head.get(), payee, code, agent, year, reason);
}

std::string ZXFJKCReportFile(const std::string& lines) {
    IBaseFuncs* base = GetDefaultBaseFuncs();
    const std::string file = base->GetTempFileName(".~tmp");
    if (file.empty())
        return {};
    std::optional<std::string> gbk = Utf8ToGbk(lines);
    SaveStringToFile(gbk ? *gbk : lines, file);
    return file;
}

bool ZXFJKCEntryRead(ArchiveEntryFault fault, const std::string& reason, IErrorInfo* error, const char* where,
                     const char* missing, const char* broken) {
    if (fault == ArchiveEntryFault::None)
        return true;
    if (fault == ArchiveEntryFault::Missing) {
        error->SetError(1, missing);
        return false;
    }
    TraceError(std::string("[") + where + "]" + reason);
    error->SetError(1, broken);
    return false;
}

}  // namespace kwo
