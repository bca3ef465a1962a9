#pragma once
// The withholding system manager of the old-rules client: upgrades its database, prepares the desk's
// declarations for the current agent, moves the desk's income month and verifies the agent's online
// filing account. Answers 0 on success, another value with the reason in GetErrorText. Nothing throws.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

class IKjywrInfo;
class IProgressView;

// One kind of tax information the bureau hands out (the tax-information update page).
struct TRevenueInfo {
    std::string name;
    std::string oldTime;
    std::string newTime;
};

class IDKDJManager : public IInterface {
  public:
    KWO_INTERFACE("{0D711BC9-FEB6-4550-BCF1-40AB1FDAAFE9}");

    // Brings the sub-application's database to the shipped schema (the schema-lift service over the
    // configured upgrade file).
    virtual int ExecuteSchemaLift() = 0;
    // The switch the start-up sets once the login and the repairs ran, and its closing call.
    virtual void SetStarted(bool started) = 0;
    virtual bool IsStarted() = 0;
    virtual void EndStartup() = 0;

    // The dialog that corrects the agent's online filing account; it answers 0 when the user confirmed.
    using EditWSBSCallback = std::function<int(IKjywrInfo& agent)>;
    virtual void SetEditWSBSCallback(EditWSBSCallback callback) = 0;
    // Runs the registered dialog for the current agent; -1 without a dialog or agent.
    virtual int EditWSBS() = 0;

    // Loads the current agent's declarations and desk month; the progress view may be null.
    virtual int PrepareDesk(IProgressView* progress) = 0;
    // Makes `month` the desk's month for the report kind; fails (1) when the month holds no report of
    // that kind, -1 on a malformed month or a database failure.
    virtual int ChangeIncomeMonth(const std::string& month, const std::string& kind,
                                  IProgressView* progress) = 0;
    // Reloads the declarations after their feedback was fetched.
    virtual void AfterFeedback() = 0;
    // Checks and stores the agent's online filing account (DZBSZH); this client keeps it locally and
    // does not reach the bureau for it.
    virtual int VerifyAccount(IKjywrInfo& agent, std::string& message) = 0;
    // Fills the tax information from the bureau; the old-rules client no longer reaches the bureau for
    // it and answers -1 with the reason.
    virtual int DownloadRevenueInfos(std::vector<TRevenueInfo>& infos, bool fromBureau) = 0;
    // End of the sub-application; forgets the loaded declarations.
    virtual int Finish(const std::string& text, IProgressView* progress) = 0;

    virtual std::string GetErrorText() = 0;
};
// The old desk's manager cannot be had from the service factory.
inline constexpr const char* kDKDJManagerUnavailableText = "创建打扣代缴系统管理接口失败！";

}  // namespace kwo
