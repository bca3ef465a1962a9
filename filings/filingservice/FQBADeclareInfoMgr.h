#pragma once
// The instalment filing heads of the agent: loaded by income month, made per kind, checked and saved
// (a head deleted takes its rows with it).

#include <string>
#include <vector>

#include "filings/filingservice/FQBARecords.h"
#include "filings/filingservice/FilingManagerBase.h"
#include "framework/module/RecordFields.h"

namespace kwo {

class IErrorInfo;
class IProgressView;

// Makes the heads of one kind.
class IKWO_YHBA_FQBADeclareKind : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{6C1D7E0A-3B52-4F0E-9A57-2E6C0B1F4A31}")
    virtual int GetFQBALB() = 0;
    // A new head of the kind for the current agent and income month, not yet stored.
    virtual Ref<IKWO_YHBA_FQBADeclareInfo> NewDeclareInfo() = 0;
};

class IKWO_YHBA_FQBADeclareInfoMgr : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{B993F51B-AF45-4168-8C38-7A8869C43EE5}")
    // Results 0 success, -1 failure with the reason in GetErrorInfo.
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<IKWO_YHBA_FQBADeclareInfos> NewDeclareInfos() = 0;
    // The month's heads of the agent, in the order they were first stored; `into` is emptied first.
    virtual int LoadDeclareInfos(const std::string& sdyf, IKWO_YHBA_FQBADeclareInfos* into,
                                 IProgressView* progress) = 0;
    // "SAVETYPE=INSERT;" fills UniqueDeclareID, KJYWRID and BASJ; "SAVETYPE=UPDATE;" writes the heads
    // again; "SAVETYPE=DELETE;" removes heads and rows. Declared heads are neither changed nor
    // deleted. The whole list is one transaction.
    virtual int SaveDeclareInfos(IKWO_YHBA_FQBADeclareInfos* list, const std::string& params,
                                 IProgressView* progress) = 0;
    virtual Ref<IKWO_YHBA_FQBADeclareKind> GetGPQQKind() = 0;
    virtual Ref<IKWO_YHBA_FQBADeclareKind> GetGQJLKind() = 0;
    virtual Ref<IKWO_YHBA_FQBADeclareKind> GetZZGBKind() = 0;
    // Sends the undeclared filings of the list with their rows. Filings the bureau took are stored as
    // sent and waiting (SBZT 2, FKZT 5) and stay in the list; refused ones become declarable again
    // (0, 4) and leave it. Without an answer every sent filing waits for feedback and is never sent
    // again. Each filing's outcome is in the result file that GetErrorInfo names (code 2); -1 when
    // something went wrong.
    virtual int Declare(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) = 0;
    // Fetches the verdicts of the waiting filings of the list: accepted (2, 3, with the filing number),
    // refused (0, 4, with the reasons) or still processing. Reported as Declare does.
    virtual int FeedBack(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) = 0;
};

class TKWO_YHBA_FQBADeclareInfoMgr
    : public Extends<TKWO_YHBA_FQBADeclareInfoMgr, TBusinessObject, IKWO_YHBA_FQBADeclareInfoMgr>,
      private FilingManagerBase {
  public:
    static const FilingTable kTable;

    Ref<IErrorInfo> GetErrorInfo() override { return Error(); }
    Ref<IKWO_YHBA_FQBADeclareInfos> NewDeclareInfos() override;
    int LoadDeclareInfos(const std::string& sdyf, IKWO_YHBA_FQBADeclareInfos* into,
                         IProgressView* progress) override;
    int SaveDeclareInfos(IKWO_YHBA_FQBADeclareInfos* list, const std::string& params,
                         IProgressView* progress) override;
    Ref<IKWO_YHBA_FQBADeclareKind> GetGPQQKind() override { return Kind(fqbaGPQQ); }
    Ref<IKWO_YHBA_FQBADeclareKind> GetGQJLKind() override { return Kind(fqbaGQJL); }
    Ref<IKWO_YHBA_FQBADeclareKind> GetZZGBKind() override { return Kind(fqbaZZGB); }
    int Declare(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) override;
    int FeedBack(IKWO_YHBA_FQBADeclareInfos* list, IProgressView* progress) override;

  private:
    Ref<IKWO_YHBA_FQBADeclareKind> Kind(int kind);
    bool SaveOne(IKWO_YHBA_FQBADeclareInfo* info, SaveType type, std::string& reason);
    FilingRoad Road();
};
// The instalment filings' declaration manager cannot be had from the service factory.
inline constexpr const char* kInstalmentDeclareManagerUnavailableText = "创建分期备案申报信息管理接口失败！";

}  // namespace kwo
