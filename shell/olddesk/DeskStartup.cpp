#include "shell/olddesk/DeskStartup.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/oslayer/NamedEvent.h"
#include "framework/records/DefaultProgressView.h"
#include "outside/ravelin/IniFile.h"
#include "shell/olddesk/AddWSB.h"
#include "shell/olddesk/OnlineTips.h"

namespace kwo::olddesk {

namespace {

// The agent code inside a declaration number: after its first seven characters, up to the next "_".
const char* const kCJErrorSQL =
    "SELECT CODE FROM (SELECT DISTINCT KJYWRID, CASE WHEN INSTR(SUBSTR(WYSBH, 8), '_') > 0 THEN "
    "SUBSTR(WYSBH, 8, INSTR(SUBSTR(WYSBH, 8), '_') - 1) ELSE '' END AS CODE FROM SBZB) GROUP BY CODE "
    "HAVING COUNT(*) > 1";

// "已报送" or "处理中": the report went to the bureau.
bool Sent(const TOldDeclare& r) {
    return r.sendState == 2;
}

std::string NextMonthOf(const std::string& month) {
    if (month.size() != 6)
        return month;
    int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2)) + 1;
    if (m == 13) {
        m = 1;
        ++year;
    }
    return std::to_string(year) + (m < 10 ? "0" : "") + std::to_string(m);
}

}  // namespace

bool WritePID(const std::filesystem::path& statusFolder) {
    TraceScope trace("Tfrm_MainViewer.WritePID");
    try {
        std::filesystem::create_directories(statusFolder);
        const auto file = statusFolder / "dkdjinfo.ini";
        ravelin::WriteIniValue(file, "info", "pid", std::to_string(getpid()));
        ravelin::WriteIniValue(file, "info", "ver", "2018");
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.WritePID]") + e.what());
        return false;
    }
}

bool CJErrorData(IDBMechanism& db, std::vector<std::string>& codes) {
    codes.clear();
    Ref<IDBQuery> q = db.NewQuery();
    if (!q || !q->OpenSQL(kCJErrorSQL)) {
        TraceSQLError(kCJErrorSQL, q ? q->GetLastErrorText() : db.GetLastErrorText());
        return false;
    }
    for (; !q->IsEof(); q->Next())
        codes.push_back(q->GetFields()->GetField(0)->AsString());
    return true;
}

TChuanHao ChuanHaoCheck(IDBMechanism& db, int agentId, const std::string& wysbh) {
    const std::string sql = "SELECT 1 FROM SBZB WHERE KJYWRID = :ID AND WYSBH = :WYSBH LIMIT 1";
    Ref<IDBQuery> q = db.NewQuery();
    if (!q)
        return TChuanHao::Failed;
    q->SetSQL(sql);
    q->GetParams()->ParamByName("ID")->SetAsInteger(agentId);
    q->GetParams()->ParamByName("WYSBH")->SetAsString(wysbh);
    if (!q->Open()) {
        TraceError("Tfrm_MainViewer.ChuanHaoProtection出错[ChuanHaoCheck SQL:" + sql +
                   "]:" + q->GetLastErrorText());
        return TChuanHao::Failed;
    }
    return q->IsEof() ? TChuanHao::Missing : TChuanHao::Found;
}

void ChuanHaoProtection(const TDeskStartupContext& c) {
    RunTraced("Tfrm_MainViewer.ChuanHaoProtection", [&] {
        std::vector<std::string> codes;
        if (CJErrorData(*c.db, codes) && !codes.empty() && c.hotSpots) {
            nlohmann::ordered_json report = nlohmann::ordered_json::object();
            for (size_t i = 0; i < codes.size(); ++i)
                report["KJYWRBM" + std::to_string(i)] = codes[i];
            c.hotSpots->RecordErrorData(report.dump());
        }
        TraceMessage("调用[CJErrorData]完成");
        if (c.hasAgent && !c.currentDeclareWysbh.empty()) {
            // A failed query says nothing about the data: only a row that is not there is protected.
            if (ChuanHaoCheck(*c.db, c.agent.id, c.currentDeclareWysbh) == TChuanHao::Missing) {
                TraceError("系统[" + c.agent.name + "(" + c.agent.taxNumber + ")]出现串号[" +
                           c.currentDeclareWysbh + "]。");
                if (c.hotSpots)
                    c.hotSpots->RecordEvent("0100000002", "串号保护机制");
                if (c.hooks.protect)
                    c.hooks.protect();
            }
        }
        TraceMessage("调用[ChuanHaoCheck]完成");
    });
}

std::vector<TOldDeclare> AcquirePreUnFeedBackInfos(std::vector<TOldDeclare> records,
                                                   const std::string& deskMonth) {
    std::vector<TOldDeclare> found;
    try {
        std::stable_sort(records.begin(), records.end(),
                         [](const TOldDeclare& a, const TOldDeclare& b) { return a.sdyf > b.sdyf; });
        const std::string before = LatestAddMonth(deskMonth);
        auto qualifies = [](const TOldDeclare& r) {
            return r.sendState == 2 && (r.processState == 3 || r.processState == 5) &&
                   (r.thirdState == 0 || r.thirdState == 3);
        };
        std::string month;
        for (const TOldDeclare& r : records) {
            if (r.sdyf > before)
                continue;
            if (!month.empty() && r.sdyf < month)
                break;
            if (qualifies(r) && (month.empty() || r.sdyf == month)) {
                month = r.sdyf;
                found.push_back(r);
            }
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TMainFrameBusiness.AcquirePreUnFeedBackInfos]") + e.what());
    }
    return found;
}

int GetFeedbackState(const TDeskStartupContext& c, bool needEarlier) {
    const int total = c.business ? c.business->GetTotalDeclareState() : 4;
    if (total != 0 || !needEarlier || !c.settings.needPreMonthFeedBack || !c.feedback)
        return total;
    const std::vector<TOldDeclare> earlier =
        AcquirePreUnFeedBackInfos(c.feedback->GetDeclareList(), c.deskMonth);
    if (earlier.empty())
        return 0;
    bool any = false, all = true;
    for (const TOldDeclare& r : earlier) {
        if (r.detailCount <= 0)
            continue;
        any = true;
        all = all && Sent(r);
    }
    return !any ? 4 : all ? 2 : 1;
}

std::vector<TOldDeclare> LoadPreUnFeedBackInfos(const TDeskStartupContext& c, bool needEarlier) {
    std::vector<TOldDeclare> records;
    if (!c.feedback || GetFeedbackState(c, needEarlier) == 0 ||
        (c.agent.declareMode == 0 && c.settings.simpleDeclareMode) || c.agent.djxh.empty())
        return records;
    const std::vector<TOldDeclare> list = c.feedback->GetDeclareList();
    for (const TOldDeclare& r : list)
        if (r.sdyf == c.deskMonth && r.AwaitsFeedback())
            records.push_back(r);
    if (needEarlier && c.settings.needPreMonthFeedBack)
        for (const TOldDeclare& r : AcquirePreUnFeedBackInfos(list, c.deskMonth))
            records.push_back(r);
    return records;
}

bool HasTaxToPay(const std::vector<TOldDeclare>& records, IDeclareFeedback& feedback,
                 bool& withholdingDeclared) {
    withholdingDeclared = false;
    bool toPay = false;
    for (const TOldDeclare& r : records) {
        const int detail = feedback.GetFeedbackDetailState(r);
        if (detail == 1 || detail == 2)
            continue;
        // The tax is kept to four decimals: more than 10000 units is more than one yuan.
        if (r.processState == 3 && r.tax.Units() > 10000 && r.thirdState == 0)
            toPay = true;
        if (r.kind == "SB0603" && r.processState == 3 && r.thirdState == 0)
            withholdingDeclared = true;
    }
    return toPay;
}

std::string PayFunctionCode(const std::string& payTaxModel, int payType) {
    if (payTaxModel == "SFXY")
        return "104-04-01-00-00";
    if (!payTaxModel.empty())
        return "104-04-03-00-00";
    switch (payType) {
        case 1:
            return "104-01-01-00-00";
        case 2:
            return "104-04-03-00-00";
        case 3:
            return "104-04-01-00-00";
        default:
            return {};
    }
}

namespace {

void GoToPayPage(const TDeskStartupContext& c, const std::string& code) {
    TraceScope trace("TFrmDeclareFeedback.GoToPayPage");
    try {
        if (c.hooks.openFunction)
            c.hooks.openFunction(code, SetParamValue("", "Handle", c.applicationHandle));
    } catch (const std::exception& e) {
        TraceError(std::string("[TFrmDeclareFeedback.GoToPayPage]") + e.what());
    }
}

// True when the user went to payment (or there was nothing to choose).
bool ShowFeedbackResult(const TDeskStartupContext& c, const std::string& buttons, const std::string& caption,
                        const TFeedbackResult& result) {
    if (result.kind != 2 || result.file.empty()) {
        if (!result.text.empty())
            c.ui->ShowInfo(result.text);
        return true;
    }
    if (c.ui->GetFileHelper()->ShowFile(result.file, caption, buttons) != 1)
        return false;
    const std::string code =
        PayFunctionCode(c.userConfig->ReadValue(c.agent.taxNumber, "PayTaxModel", ""), c.settings.payType);
    GoToPayPage(c, c.subAppCode + code);
    std::error_code ec;
    std::filesystem::remove(result.file, ec);
    return true;
}

}  // namespace

bool DownLoadFeedback(const TDeskStartupContext& c, std::vector<TOldDeclare>& records,
                      IProgressView* progress) {
    TraceScope trace("Tfrm_MainViewer.DownLoadFeedback");
    if (records.empty() || !c.feedback)
        return false;
    TFeedbackOptions options = c.feedback->NewOptions();
    options.showProgress = false;
    if (c.feedback->FetchFeedback(records, options, progress) != 0)
        return false;
    bool withholdingDeclared = false;
    bool paying = false;
    const TFeedbackResult result = c.feedback->GetResult();
    if (HasTaxToPay(records, *c.feedback, withholdingDeclared) && c.settings.payType >= 1) {
        paying = ShowFeedbackResult(c, "立即缴款;取消", "网络反馈结果", result);
    } else {
        const std::string text = result.kind == 2 ? "" : result.text;
        if (result.kind == 2 && !result.file.empty())
            c.ui->GetFileHelper()->ShowFile(result.file, "上次网络反馈结果", "关闭");
        else if (!text.empty())
            c.ui->ShowResultText(text, "关闭", "上次网络反馈结果");
    }
    if (c.settings.showSwitchSKJN && withholdingDeclared && !paying && c.hooks.openFunction)
        c.hooks.openFunction(c.subAppCode + "104-04-04-00-00",
                             SetParamValue("", "Handle", c.applicationHandle));
    return paying;
}

void ShowRiskPush(const TDeskStartupContext& c, TDeskStartupState& state) {
    RunTraced("Tfrm_MainViewer.ShowRiskPush", [&] {
        if (std::find(state.riskPushed.begin(), state.riskPushed.end(), c.agent.taxNumber) !=
            state.riskPushed.end())
            return;
        state.riskPushed.push_back(c.agent.taxNumber);
        if (ravelin::ReadIniValue(c.sysConfigFile, "SysConfig", "IsFXTSUse", "0") != "1" || !c.riskPush)
            return;
        if (c.riskPush->GetItemCount() > 0 && c.hooks.openBrowser)
            c.hooks.openBrowser(
                c.riskPush->GetPageUrl(),
                "Title=;HideNativate=1;OpenMode=3;HideHeadBar=0;HideWebBoarder=1;HidePageControl=1;"
                "HideToolBar=1");
    });
}

// The deductions a row of the rules before 2018-10 still carries (with domicile, without): the marks
// by which the check finds the rows to set to the current deduction. They name stored rows of a rule
// that ended, not a standard that is applied.
const Amount kFormerDeduction = Amount::FromYuan(3500);
const Amount kFormerForeignDeduction = Amount::FromYuan(4800);

bool CheckJCFY(const TDeskStartupContext& c) {
    TraceScope trace("Tfrm_MainViewer.CheckJCFY");
    try {
        const std::string section = "HasCheckJcfy_" + std::to_string(c.agent.id);
        // The rows are set to the dictionary's deduction: without it there is nothing to set them to.
        if (!c.hooks.formulaChanged || !c.hooks.currentDeduction || !c.hooks.formulaChanged(c.deskMonth) ||
            c.userConfig->ReadValue(section, "HasCheckJcfy", "0") != "0" || !c.reportQuery)
            return true;
        const int count = c.reportQuery->CountOldDeductionItems(c.deskMonth);
        if (count < 0)
            return false;
        if (count == 0) {
            c.userConfig->WriteValue(section, "HasCheckJcfy", "1");
            return true;
        }
        c.ui->ShowInfo(
            "根据政策，自2018年10月1日起，工资薪金减除费用调整为5000，且工资薪金税率级距也做了部分调整，系统"
            "检测"
            "到您本月使用的仍为调整前的内容，将按照最新政策为您重新计算应缴税款。");
        Ref<IProgressView> progress = c.ui->GetProgressView();
        progress->Start("正在重新计算税额，请稍后", 100, "");
        const FinishOnExit finish(progress.get());
        const Amount deduction = c.hooks.currentDeduction().Round(2);
        for (const Ref<ITaxItemManager>& manager : c.taxItemManagers) {
            if (!manager->GetItemCode().starts_with("01"))
                continue;
            std::vector<TTaxItem> items;
            if (manager->LoadItems(c.deskMonth, items) != 0) {
                c.ui->ShowInfo(manager->GetErrorText());
                return false;
            }
            for (TTaxItem& item : items)
                if (item.jcfy == kFormerDeduction || item.jcfy == kFormerForeignDeduction) {
                    item.jcfy = deduction;
                    item.computed = false;
                }
            if (manager->SaveItems(items, c.deskMonth, "SAVETYPE=UPDATE;") == -1) {
                c.ui->ShowInfo(manager->GetErrorText());
                return false;
            }
        }
        c.userConfig->WriteValue(section, "HasCheckJcfy", "1");
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_MainViewer.CheckJCFY]") + e.what());
        return false;
    }
}

std::vector<std::string> BuildCorlissParams(const TCorlissContext& c,
                                            const std::vector<TCorlissAgent>& agents) {
    std::vector<std::string> items;
    auto add = [&](const std::string& text) {
        items.push_back(QByteArray::fromStdString(text).toBase64().toStdString());
    };
    if (c.runMode == "xsb")
        add("runmode=xsb");
    add("dkdjpath=" + c.userDataFolder.string());
    add("AppDomain=" + (c.appDomain.empty() ? std::string("DKDJ2.1") : c.appDomain));
    add("qysh=" + c.taxNumber);
    if (!agents.empty()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TCorlissAgent& a : agents)
            list.push_back({{"nsrsbh", a.nsrsbh},
                            {"nsrmc", a.nsrmc},
                            {"swjgdm", a.swjgdm},
                            {"swjgmc", a.swjgmc},
                            {"hydm", a.hydm}});
        add("nsrlist=" + list.dump(2, ' ', true));
    }
    return items;
}

bool CheckStartCorliss(const TCorlissContext& c) {
    TraceScope trace("Tfrm_MainViewer.CheckStartCorliss");
    try {
        if (AsciiUpper(c.userConfig->ReadValue("Corliss", "Corliss_notstart", "0")) == "1")
            return false;
        const std::filesystem::path program = c.programFolder / "Corliss.exe";
        std::error_code ec;
        if (c.programFolder.empty() || !std::filesystem::is_regular_file(program, ec)) {
            TraceError("[Tfrm_MainViewer.CheckStartCorliss] Not Exists：" + program.string());
            return false;
        }
        // An argument vector, never a command line: no item is read by a shell.
        std::vector<std::string> arguments{program.string()};
        for (std::string& item : BuildCorlissParams(c, c.agents ? c.agents() : std::vector<TCorlissAgent>{}))
            arguments.push_back(std::move(item));
        return c.execute && c.execute(arguments);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

std::filesystem::path DKDJGuideFile(const std::filesystem::path& subAppFolder, const std::string& name) {
    std::string file(Trim(name));
    if (file.empty())
        return {};
    const std::filesystem::path path = subAppFolder / "Guide" / file;
    if (AsciiLower(path.extension().string()) != ".xml" || file.find('/') != std::string::npos ||
        file.find('\\') != std::string::npos) {
        TraceError("向导差异化配置文件名不合法，应为[.xml]文件。DKDJGuidFileName:" + path.string());
        return {};
    }
    return path;
}

void RunStartupChecks(const TDeskStartupContext& c, TDeskStartupState& state) {
    TraceScope trace("Tfrm_MainViewer.StartupChecks");
    auto run = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    run(c.hooks.closeSplash);
    QCoreApplication::processEvents();
    {
        os::TNamedEvent running;
        std::string error;
        if (running.Open("ZURE30_DKDJ_RUN", true, false, error))
            running.Set();
        else
            TraceError("[Tfrm_MainViewer.StartupChecks]" + error);
    }
    WritePID(c.statusFolder);
    if (c.areaCode.starts_with("21") && c.certificateType == "0019") {
        if (c.hooks.setPlatformCryptType)
            c.hooks.setPlatformCryptType("0006");
        c.userConfig->WriteValue(c.agent.taxNumber, "cryptType", "0006");
    }
    ChuanHaoProtection(c);
    if (c.areaCode.starts_with("32"))
        ShowOnlineTips(nullptr, c.agent.taxOfficeCode);
    run(c.hooks.selectCertificate);
    try {
        std::vector<TOldDeclare> records = LoadPreUnFeedBackInfos(c, c.settings.needPreMonthFeedBack);
        Ref<IProgressView> progress = c.ui->GetProgressView();
        try {
            run(c.hooks.preparePayees);
        } catch (const std::exception&) {
            // The payee manager's step does not hold the feedback up.
        }
        const auto start = std::chrono::steady_clock::now();
        if (!records.empty()) {
            run(c.hooks.beginBusiness);
            try {
                DownLoadFeedback(c, records, progress.get());
            } catch (...) {
                run(c.hooks.endBusiness);
                throw;
            }
            run(c.hooks.endBusiness);
        }
        if (c.hooks.recordTiming)
            c.hooks.recordTiming("mainFormFeedback", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         std::chrono::steady_clock::now() - start)
                                                         .count());
        run(c.hooks.refreshDeclareState);
        run(c.hooks.afterFeedback);
        if (c.settings.needCheckCA)
            run(c.hooks.enableCAcheck);
        run(c.hooks.handAgentToCompanyManager);
        if (!c.settings.jzsbFirstHint.empty())
            c.ui->ShowInfo(c.settings.jzsbFirstHint);
        ShowRiskPush(c, state);
        if (c.calendarMonth == NextMonthOf(c.deskMonth)) {
            QCoreApplication::processEvents();
            ShowWSBCGWJKCGTX(c.reminders, LatestAddMonth(c.deskMonth));
        }
        CheckJCFY(c);
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    run(c.hooks.showMonthPicker);
    try {
        if (c.hooks.downloadNotices && c.hooks.setNavMenuStyle) {
            const bool unread = c.hooks.downloadNotices();
            std::string params = SetParamValue("", "AppCode", c.subAppCode);
            params = SetParamValue(params, "NormalIcoImg",
                                   unread ? "\\Images\\top_mail_xhd1.png" : "\\Images\\top_mail_1.png");
            c.hooks.setNavMenuStyle("TOLVA-MESSAGE", params);
        }
        if (c.hooks.startFunctionCode && c.hooks.openFunction)
            if (const std::string code = c.hooks.startFunctionCode(); !code.empty())
                c.hooks.openFunction(code, "");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    if (!state.upgradeShown) {
        state.upgradeShown = true;
        ShowUpgradeYKYJ(c.upgrade);
    }
}

}  // namespace kwo::olddesk
