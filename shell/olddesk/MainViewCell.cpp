#include "shell/olddesk/MainViewCell.h"

#include <QString>

#include "declaring/DeclaringTexts.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "shell/common/ShellTexts.h"

namespace kwo::olddesk {

namespace {

using shell::TFlowCell;
using shell::TFlowGridCell;
using shell::TSubElement;

const QColor kLineGrey(153, 153, 153);

// The desk's own function codes by role, when the menu names none.
struct RoleCode {
    const char* role;
    const char* code;
};
constexpr RoleCode kRoleCodes[] = {
    {"Clerk", "100-01-00-00-00"},
    {"ReportFill", "101-01-00-00-00"},
    {"HealthInsurance", "101-02-01-16-00"},
    {"PensionInsurance", "101-02-01-17-00"},
    {"Relief", "101-02-01-18-00"},
    {"Declare", "102-01-00-00-00"},
    {"Pay", "104-04-01-00-00"},
    {"PayYHD", "104-04-03-00-00"},
    {"IncomeQuery", "106-01-00-00-00"},
};

std::shared_ptr<TSubElement> Line(const std::string& text, bool hotTrack = false) {
    auto e = std::make_shared<TSubElement>();
    e->Text = text;
    e->FontColor = kLineGrey;
    e->HotTrack = hotTrack;
    return e;
}

// Opens the function of a role when clicked (traced under `name`).
shell::FlowClick Opener(const DeskCellEnv& env, const std::string& role, const char* name) {
    return [env, role, name](QWidget*) {
        TraceScope trace(name);
        try {
            if (env.open)
                env.open(DeskFunctionKey(env, role));
        } catch (const std::exception& e) {
            TraceError(std::string("[") + name + "]" + e.what());
        }
    };
}

}  // namespace

std::string DeskFunctionKey(const DeskCellEnv& env, const std::string& role) {
    if (env.roleKey)
        if (std::string key = env.roleKey(role); !key.empty())
            return key;
    for (const RoleCode& r : kRoleCodes)
        if (role == r.role)
            return env.subAppCode + r.code;
    return {};
}

void FillNaturalPersonText(const DeskCellEnv& env, int index, const std::string& templ, std::string& text) {
    std::function<int()> count = index == 1 ? env.unverified : index == 2 ? env.unreported : nullptr;
    if (!count)
        return;
    text = QString::fromStdString(templ).replace("%d", QString::number(count())).toStdString();
}

TFlowGridCell* NewDeskCell(DeskCellKind kind, const DeskCellEnv& env, QWidget* parent) {
    auto* widget = new TFlowGridCell(parent);
    TFlowCell& cell = widget->GetFlowCell();
    auto& list = *cell.SubList;
    switch (kind) {
        case DeskCellKind::Plain:
        case DeskCellKind::Title:
            cell.Border = false;
            cell.HandCursor = false;
            break;
        case DeskCellKind::SingleSub: {
            auto e = std::make_shared<TSubElement>();
            e->FontColor = QColor(51, 51, 51);
            list.Add(e);
            cell.Border = false;
            cell.HandCursor = false;
            break;
        }
        case DeskCellKind::NaturalPerson: {
            cell.Title = kPayeeCollectionTitle;
            auto general = Line(kPayeeCollectionHint);
            general->Kind = 1;
            general->Visible = false;
            list.Add(general);
            for (int i : {1, 2}) {
                auto e = Line("");
                e->Kind = 1;
                e->Template = i == 1 ? "%d人实名认证未通过" : "%d人未报送";
                e->OnGetText = [env](int index, const std::string& templ, std::string& text) {
                    FillNaturalPersonText(env, index, templ, text);
                };
                list.Add(e);
            }
            cell.OnClick = Opener(env, "Clerk", "TNaturalPersonCell.OnClerkCellClick");
            break;
        }
        case DeskCellKind::IncomeQuery:
            cell.Title = "扣缴报告表查询";
            list.Add(Line("扣缴所得税报告表申报数据查询、导出、打印"));
            cell.OnClick = Opener(env, "IncomeQuery", "TIncomeQueryCell.OnIncomeQuerylClick");
            break;
        case DeskCellKind::PayTax:
            cell.Title = "网上缴款";
            list.Add(Line(kOnlinePaymentHint));
            cell.OnClick = [env](QWidget*) {
                const std::string model = env.payTaxModel ? env.payTaxModel() : std::string("SFXY");
                if (env.open)
                    env.open(DeskFunctionKey(env, model == "YHD" ? "PayYHD" : "Pay"));
            };
            break;
        case DeskCellKind::IncomeTaxReportFill:
            cell.Title = "扣缴所得税报告表填写";
            list.Add(Line("工资薪金、劳务报酬、稿酬、利股红等所得项目申报数据填写"));
            cell.OnClick = Opener(env, "ReportFill", "TIncomeTaxReportFillCell.OnClick");
            break;
        case DeskCellKind::SuffixReportFill: {
            cell.Title = "附表填写";
            cell.HandCursor = false;
            auto schedule = [&](const char* text, const char* role) {
                auto e = Line(text, true);
                e->FontStyle = 1;
                e->OnClick = Opener(env, role, "TSuffixReportFillCell.OnClick");
                list.Add(e);
            };
            schedule(kHealthInsuranceScheduleName, "HealthInsurance");
            const std::string pension = env.subAppCode + "101-02-01-17-00";
            if (env.hasFunction && env.hasFunction(pension))
                schedule(kDeferredPensionScheduleName, "PensionInsurance");
            schedule(kReliefScheduleName, "Relief");
            break;
        }
        case DeskCellKind::Declare:
            cell.Title = kReportSendingTitle;
            list.Add(Line("申报表一键报送和申报结果获取"));
            cell.OnClick = Opener(env, "Declare", "TDeclareCell.OnClick");
            break;
        case DeskCellKind::SwitchVersion:
            cell.Title = "专项附加扣除信息采集(新上线)";
            cell.TitleColor = QColor(255, 0, 0);
            list.Add(Line(kDeductionCollectionHint));
            cell.OnClick = [env](QWidget*) {
                try {
                    if (env.confirm &&
                        env.confirm("专项附加扣除信息采集为本次新税法上线内容，需要切换到新版面进行采集，"
                                    "是否现在进行切换？") &&
                        env.switchToNewClient)
                        env.switchToNewClient();
                } catch (const std::exception& e) {
                    TraceError(std::string("[SwitchVersion]") + e.what());
                }
            };
            break;
    }
    return widget;
}

}  // namespace kwo::olddesk
