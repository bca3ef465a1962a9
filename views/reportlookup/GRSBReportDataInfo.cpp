#include "views/reportlookup/GRSBReportDataInfo.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "outside/corvane/KWOQueryManagerIntf.h"
#include "views/reportlookup/ReportAccess.h"

namespace kwo::reportlookup {

namespace {

using nlohmann::json;

constexpr GRSBKindInfo kKinds[kGRSBKinds] = {
    {"sbmxb", "KWO_GRSBQuery_HZ.dat", "汇总"},
    {"zhsdsbb", "KWO_GRSBQuery_YKYJ.dat", "综合所得申报表"},
    {"flsdsbb", "KWO_GRSBQuery_FLSD.dat", "分类所得申报表"},
    {"xsgzrsdssbb", "KWO_GRSBQuery_XSGZR.dat", "限售股所得申报表"},
    {"fjmgrsdsbb", "KWO_GRSBQuery_FJM.dat", "非居民所得申报表"},
};

// The restricted-stock rows are all of one income item, whatever the answer names.
constexpr const char* kStockItem = "0904";

}  // namespace

const GRSBKindInfo& GRSBKindOf(int kind) {
    return kKinds[kind];
}

TGRSBDataProvider::TGRSBDataProvider() : error_(new TErrorInfo) {
    for (auto& layout : layouts_)
        layout = new TColumnInfos;
}

int TGRSBDataProvider::RowCount() const {
    int n = 0;
    for (const QueryRows& rows : rows_)
        n += static_cast<int>(rows.size());
    return n;
}

void TGRSBDataProvider::ClearRows() {
    for (QueryRows& rows : rows_)
        rows.clear();
}

int TGRSBDataProvider::Init() {
    for (int k = 0; k < kGRSBKinds; ++k)
        if (InitColumns(kKinds[k].layoutFile, layouts_[static_cast<size_t>(k)]) != 0)
            return -1;
    return 0;
}

int TGRSBDataProvider::InitColumns(const std::string& fileName, Ref<IColumnInfos>& layout) {
    try {
        if (!layout)
            layout = new TColumnInfos;
        std::string error;
        if (LoadLayout(fileName, *layout, error) != 0) {
            error_->SetError(1, error);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TGRSBDataProvider.InitColumns]") + e.what());
    }
    return -1;
}

int TGRSBDataProvider::LoadData(const GRSBFilter& filter, const std::string& fileNumber,
                                IProgressView* progress) {
    Ref<IProgressView> quiet(new TDefaultProgressView);
    filter_ = filter;
    ClearRows();
    error_->SetError(0, "");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        nlohmann::ordered_json request = nlohmann::ordered_json::object();
        request["yblsh"] = funcs ? funcs->NewUniqueID() : std::string();
        request["kjywrdjxh"] = agent ? agent->GetDJXH() : std::string();
        request["skssqq"] = filter.periodFrom;
        request["skssqz"] = filter.periodTo;
        request["xm"] = filter.name;
        request["sfzjlx"] = filter.documentType;
        request["sfzjhm"] = filter.documentNo;
        request["gjhdq"] = filter.country;
        request["zrrdah"] = fileNumber;
        IKWO_QueryManager* manager = GetQueryManager();
        if (!manager) {
            error_->SetError(1, kQueryManagerUnavailableText);
            return -1;
        }
        std::string answer;
        if (manager->QueryPersonReports(request.dump(), answer, progress ? progress : quiet.get()) != 0) {
            Ref<IErrorInfo> reason;
            manager->GetErrorInfo(reason);
            if (reason)
                error_->Assign(reason.get());
            if (error_->GetErrorMsg().empty())
                error_->SetError(1, "查询员工申报情况失败，请稍候重试。");
            return -1;
        }
        return DoBuildResult(answer);
    } catch (const std::exception& e) {
        TraceError(std::string("[TGRSBDataProvider.LoadData]") + e.what());
        error_->SetError(1000001, std::string("[TGRSBDataProvider.LoadData]") + e.what());
    }
    return -1;
}

int TGRSBDataProvider::DoBuildResult(const std::string& answer) {
    ClearRows();
    try {
        const json parsed = json::parse(answer, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("data") || !parsed["data"].is_object()) {
            error_->SetError(1, "税务机关未返回员工申报数据，请稍候重试。");
            return -1;
        }
        const json& data = parsed["data"];
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (int k = 0; k < kGRSBKinds; ++k) {
            const RowKind& kind = *PersonKinds()[static_cast<size_t>(k)];
            IColumnInfos& layout = *layouts_[static_cast<size_t>(k)];
            // The member of every property, looked up once for all rows.
            const int count = kind.props.Count();
            std::vector<std::string> members(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                members[static_cast<size_t>(i)] = layout.GetPropNameByFieldName(kind.props.At(i).name);
            const int sdxm = kind.props.IndexOf("SDXM");
            QueryRows& rows = rows_[static_cast<size_t>(k)];
            for (const json& element : data.at(kKinds[k].array)) {
                Ref<TQueryRow> row(new TQueryRow(kind));
                for (int i = 0; i < count; ++i) {
                    const std::string& member = members[static_cast<size_t>(i)];
                    if (member.empty())
                        continue;
                    std::string text = MemberText(element, member);
                    if (i == sdxm && items) {
                        // A code the dictionary does not know is kept rather than shown empty.
                        const std::string name = items->GetNameByCode(text);
                        if (!name.empty())
                            text = name;
                    }
                    std::string error;
                    if (!row->SetPropText(i, text, &error))
                        throw std::runtime_error(error);
                }
                if (k == kXSGZR && items)
                    row->SetPropText(sdxm, items->GetNameByCode(kStockItem));
                rows.push_back(std::move(row));
            }
        }
        if (RowCount() == 0)
            if (Ref<IUIService> ui = GetUIService())
                ui->ShowInfo("未查询到所选税款所属期内该员工的申报信息。");
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TGRSBDataProvider.DoBuildResult]") + e.what());
        error_->SetError(1000001, std::string("[TGRSBDataProvider.DoBuildResult]") + e.what());
    }
    ClearRows();
    return -1;
}

}  // namespace kwo::reportlookup
