// The deduction, declaration and registration operations of the integration (khdId 5, 6, 9, 10).

#include <fstream>
#include <iterator>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "integration/hostfactory/HostServices.h"
#include "integration/hostfactory/OptionWithDataBase.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "platform/Base64.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo::payroll {

namespace {

struct TDeclareKind {
    int bblb;
    const char* missing;
    const char* fileFailed;
};

// Comprehensive income (1), classified income (2), non-resident income (3).
const TDeclareKind kKinds[] = {
    {1, kNoComprehensive, kComprehensiveFile},
    {2, kNoClassified, kClassifiedFile},
    {3, kNoNonResident, kNonResidentFile},
};

const TDeclareKind* KindOf(int bblb) {
    for (const TDeclareKind& k : kKinds)
        if (k.bblb == bblb)
            return &k;
    return nullptr;
}

// The declare manager of the kind and its record of the month.
Ref<IKWO_DeclareInfo> CurrentRecord(int bblb, Ref<IKWO_DeclareRoad>& manager) {
    if (bblb == 1)
        manager = HostService<IKWO_YKYJ_CategoryManager>(kCategoryFailure)->GetDeclareManager();
    else if (bblb == 2)
        manager = HostService<IKWO_FLSD_DeclareManager>(kFLSDDeclareManagerUnavailableText);
    else if (bblb == 3)
        manager = HostService<IFJMDeclareManager>(kFJMDeclareManagerUnavailableText);
    if (!manager)
        return {};
    // The client may have declared the month since the last request: the record is read again.
    manager->ClearCurrentDeclareInfo();
    return manager->GetCurrentDeclareInfo();
}

// The record of the month of the request's kind ("bblb"), with the kind and its declare manager; null
// once the failure (an unknown kind, no record) is answered.
Ref<IKWO_DeclareInfo> AskedRecord(const json& request, TEventAnswer& answer, const TDeclareKind*& kind,
                                  Ref<IKWO_DeclareRoad>& manager) {
    const int bblb = MemberInt(request, "bblb", 0);
    kind = KindOf(bblb);
    if (!kind) {
        answer.Fail(kBadMember, MessageOf(kBadMember, "bblb"));
        return {};
    }
    Ref<IKWO_DeclareInfo> record = CurrentRecord(bblb, manager);
    if (!record)
        answer.Fail(kind->missing, MessageOf(kind->missing, MemberText(request, "sdyf")));
    return record;
}

}  // namespace

bool TOptionWithDataBase::AddZXFJKCInfos(const json& request, TEventAnswer& answer) {
    if (!InitParams(request, answer))
        return false;
    const ConnectionRelease release(*this);
    // The content goes unchanged to the deduction service, which stores it as a whole-year download.
    const std::string content = AnalysisRequestParam("zxfjkcList");
    Ref<IKWO_ZXFJKC_CategoryManager> deductions =
        HostService<IKWO_ZXFJKC_CategoryManager>(kDeductionManagerUnavailableText);
    const bool ok = deductions->AnalyticZXFJKXInfoFromFKNR(content, nullptr) == 0;
    if (ok)
        answer.Succeed();
    else
        answer.Fail(kDeductions, ErrorInfoText(deductions->GetErrorInfo().get()));
    return ok;
}

bool TOptionWithDataBase::GetDeclareStateInfo(const json& request, TEventAnswer& answer) {
    return Answered(request, answer, "DoGetDeclareStateInfo", [&] {
        const TDeclareKind* kind = nullptr;
        Ref<IKWO_DeclareRoad> manager;
        if (Ref<IKWO_DeclareInfo> record = AskedRecord(request, answer, kind, manager)) {
            answer.Succeed();
            answer.Data()["batchNumber"] = record->GetWYSBH();
            answer.Data()["declareStatus"] = record->GetStatusText();
            return true;
        }
        return false;
    });
}

bool TOptionWithDataBase::GetDeclareInfos(const json& request, TEventAnswer& answer) {
    return Answered(request, answer, "DoGetDeclareInfos", [&] {
        const std::string sdyf = MemberText(request, "sdyf");
        const TDeclareKind* kind = nullptr;
        Ref<IKWO_DeclareRoad> manager;
        std::string file;
        // An unknown kind is named, as the state query names it.
        Ref<IKWO_DeclareInfo> record = AskedRecord(request, answer, kind, manager);
        if (record && !manager->GenerateQueryFile(record.get(), file, 0)) {
            const std::string reason = ErrorInfoText(manager->GetErrorInfo().get());
            TraceMessage(reason);
            answer.Fail(kind->fileFailed, MessageOf(kind->fileFailed) + "原因：" + reason);
        } else if (record) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string text;
            stage::TBase64::Encode(bytes, text);
            json& data = answer.Data();
            data["qv8Xml"] = text;
            data["companyId"] = MemberText(request, "companyId");
            data["operatorId"] = MemberText(request, "operatorId");
            data["batchNumber"] = record->GetWYSBH();
            data["declareMonth"] = sdyf;
            data["declareStatus"] = record->GetStatusText();
            answer.Succeed();
            return true;
        }
        return false;
    });
}

bool TOptionWithDataBase::UpdateDJXH(const json& request, TEventAnswer& answer) {
    return Answered(request, answer, "DoUpdateDJXH", [&] {
        Ref<IKjywrInfo> agent = Query<IKjywrInfo>(FindAgent(MemberText(request, "nsrsbh")));
        Ref<IDKDJCompanyManager> companies = HostService<IDKDJCompanyManager>(kCompanyManagerUnavailableText);
        if (!agent) {
            answer.Fail(HasExecDeviceType() ? kNotRegisteredDevice : kNotRegistered);
        } else if (companies->RefreshRegistration(agent.get(), 0) != 0) {
            TraceMessage(companies->GetErrorText());
            answer.Fail(kRegistrationRefresh);
        } else {
            GetGlobalVars()->SetKjywrInfo(agent.get());
            answer.Data()["djxh"] = agent->GetDJXH();
            answer.Succeed();
            return true;
        }
        return false;
    });
}

}  // namespace kwo::payroll
