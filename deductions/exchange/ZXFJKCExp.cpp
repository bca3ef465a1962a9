#include "deductions/exchange/ZXFJKCExp.h"

#include <filesystem>

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "ui/views/ScreenTexts.h"

namespace kwo {

namespace fs = std::filesystem;

namespace {

const char* const kTemplate = "专项附加扣除信息表导出模版.xlsx";

// Section rows of the form and the repeating sections' blocks.
constexpr int kChildrenRow = 10, kDegreeRow = 32, kCourseRow = 37, kLoanRow = 49, kRentRow = 58,
              kDependantRow = 86, kSupporterRow = 98, kIllnessRow = 106, kBottomRow = 110;

std::string Clean(const std::string& part) {
    std::string out = part;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos)
            c = ' ';
    }
    return out;
}

std::string Name(const Ref<IBaseCodeDict>& dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code) : std::string();
}

std::string Month(DateTime value) {
    return ZXFJKCHasDate(value) ? value.Format("yyyy-MM") : std::string();
}

// A share in its shortest form with a percent sign: 50 gives "50%", 33.5 "33.5%".
std::string Percent(Amount value) {
    std::string text = value.Format(4);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text + "%";
}

// Province, city, county and street names of the residence dictionary, each only when the codes
// above it are given, then the detailed address.
std::string Address(const std::string& sheng, const std::string& shi, const std::string& qx,
                    const std::string& jd, const std::string& detail) {
    Ref<IJZDZCodeDict> dict = GetJZDZCodeDict();
    std::string text;
    if (dict && !sheng.empty()) {
        text += dict->GetNameByCode(sheng);
        if (!shi.empty()) {
            text += dict->GetCityName(sheng, shi);
            if (!qx.empty()) {
                text += dict->GetDistrictName(sheng, shi, qx);
                if (!jd.empty())
                    text += dict->GetStreetName(sheng, shi, qx, jd);
            }
        }
    }
    return text + detail;
}

void Text(IExcelSheet* sheet, int col, int row, const std::string& text) {
    sheet->SetCellText(col, row, text);
}

void Date(IExcelSheet* sheet, int col, int row, DateTime value) {
    if (ZXFJKCHasDate(value) && value.Year() >= 1900)
        sheet->SetCellDate(col, row, value);
    else
        sheet->SetCellText(col, row, "");
}

template <class T>
Ref<T> Item(IKWO_ZXFJKC_SBMXBItems* rows, int i) {
    return Query<T>(rows->GetItem(i));
}

// The first `most` rows of `rows` that are of class T, each written by `write(row, k)` (k its place in
// the list); `count` takes the number of rows, which the sheet's extra pages follow.
template <class T, class Write>
void EachRow(IKWO_ZXFJKC_SBMXBItems& rows, int most, int& count, Write&& write) {
    count = rows.GetCount();
    for (int k = 0; k < std::min(count, most); ++k)
        if (Ref<T> row = Item<T>(&rows, k))
            write(*row, k);
}

// A section writer's own failure is traced and ends only that section.
template <class F>
int Section(const char* name, F&& write) {
    try {
        return write();
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Exp.") + name + "]" + e.what());
        return -1;
    }
}

}  // namespace

std::string ZXFJKCExportFileName(const std::string& xm, const std::string& zzhm) {
    return "【" + Clean(xm) + "】_【" + Clean(zzhm) + "】的专项附加扣除信息.xlsx";
}

TKWO_ZXFJKC_Exp::TKWO_ZXFJKC_Exp(INsrItems* payees, IProgressView* view, const std::string& folder)
    : payees_(payees), view_(ProgressViewOrDefault(view)), folder_(folder) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
    year_ = ZXFJKCIncomeYear();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    template_ = (app ? app->GetTemplatesPath() : std::string()) + kTemplate;
}

int TKWO_ZXFJKC_Exp::DoInitData() {
    view_->Start("正在加载数据，请稍后...", 100, "进度");
    FinishOnExit finish(view_.get());
    view_->SetPosition(10);
    try {
        struct Load {
            Kind kind;
            IKWO_ZXFJKC_Manager* manager;
            int position;
        };
        const Load loads[] = {
            {JXJY, GetKWO_ZXFJKC_JXJYManager(), 30},   {ZNJY, GetKWO_ZXFJKC_ZNJYManager(), 60},
            {ZFDK, GetKWO_ZXFJKC_ZFDKZCManager(), 60}, {ZFZJ, GetKWO_ZXFJKC_ZFZJZCManager(), 80},
            {SYLR, GetKWO_ZXFJKC_SYLRManager(), 90},   {DBYL, GetKWO_ZXFJKC_DBYLManager(), 100}};
        for (const Load& l : loads) {
            Ref<IKWO_ZXFJKC_SBZBItems> scratch;
            if (!l.manager->LoadData(year_, lists_[l.kind], scratch, nullptr)) {
                result_ = l.manager->GetErrorInfo()->GetErrorMsg();
                return -1;
            }
            view_->SetPosition(l.position);
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Exp.DoInitData]") + e.what());
        result_ = "加载专项附加数据失败。";
        return -1;
    }
}

int TKWO_ZXFJKC_Exp::TransZXFJKCData() {
    for (Kind kind : {ZNJY, JXJY, ZFDK, ZFZJ, SYLR, DBYL}) {
        for (int i = 0; lists_[kind] && i < lists_[kind]->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = lists_[kind]->GetSBZB(i);
            if (!head || !head->GetNsr())
                continue;
            TZXFJKCObj& entry = index_[head->GetNSRID()];
            entry.NSRID = head->GetNSRID();
            entry.Nsr = head->GetNsr();
            entry.heads[kind] = head;
        }
    }
    return 0;
}

std::string TKWO_ZXFJKC_Exp::TargetFile(INsrItem* payee) const {
    const fs::path target = fs::path(folder_) / ZXFJKCExportFileName(payee->GetXM(), payee->GetZZHM());
    // The name is cleaned; the check keeps any file of an export inside its folder all the same.
    std::error_code ec;
    if (fs::weakly_canonical(target, ec).parent_path() != fs::weakly_canonical(fs::path(folder_) / ".", ec))
        return {};
    return target.string();
}

int TKWO_ZXFJKC_Exp::DoExport() {
    result_.clear();
    try {
        if (DoInitData() != 0 || TransZXFJKCData() != 0)
            return -1;
        std::error_code ec;
        fs::create_directories(folder_, ec);
        if (!fs::is_directory(folder_, ec)) {
            result_ = "无法创建导出目录：" + folder_;
            return -1;
        }
        if (!fs::is_regular_file(template_, ec)) {
            result_ = "专项附加扣除信息导出模版不存在，请检查系统环境是否完整。";
            return -1;
        }
        view_->Start("正在导出专项附加扣除信息...", 100, "进度");
        FinishOnExit finish(view_.get());
        view_->SetPosition(0);
        int exported = 0;
        std::string incomplete;
        auto build = [&](INsrItem* payee, const TZXFJKCObj* entry) {
            const int built = BuildExcel(payee, entry, incomplete);
            if (built >= 0)
                ++exported;
            return built;
        };
        if (payees_) {
            const int count = payees_->GetCount();
            for (int i = 0; i < count; ++i) {
                Ref<INsrItem> payee = payees_->GetNsrItem(i);
                if (!payee)
                    continue;
                auto it = index_.find(payee->GetNSRID());
                if (build(payee.get(), it == index_.end() ? nullptr : &it->second) < 0)
                    return -1;
                view_->SetPosition((i + 1) * 100 / count);
            }
        } else {
            bool dontAsk = false;
            int j = 0;
            for (const auto& [nsrid, entry] : index_) {
                const std::string target = TargetFile(entry.Nsr.get());
                if (!dontAsk && !target.empty() && fs::exists(target, ec)) {
                    Ref<IUIService> ui = GetUIService();
                    if (!ui || ui->ShowConfirmEx(kOverwriteFileQuestion, dontAsk, "不再提示") != 1) {
                        result_ = "导出已取消，已导出" + std::to_string(exported) +
                                  "位人员的专项附加扣除采集信息。";
                        return kCancelled;
                    }
                }
                if (build(entry.Nsr.get(), &entry) < 0)
                    return -1;
                view_->SetPosition(++j * 100 / static_cast<int>(index_.size()));
            }
        }
        view_->SetPosition(100);
        result_ = "成功导出" + std::to_string(exported) + "位人员的专项附加扣除采集信息。";
        if (!incomplete.empty()) {
            result_ += "\r\n以下文件的内容不完整，请核对：\r\n" + incomplete;
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Exp.DoExport]") + e.what());
        result_ = "导出专项附加扣除信息失败。";
        return -1;
    }
}

int TKWO_ZXFJKC_Exp::BuildExcel(INsrItem* payee, const TZXFJKCObj* entry, std::string& incomplete) {
    const std::string target = TargetFile(payee);
    if (target.empty()) {
        result_ = "导出数据失败。";
        return -1;
    }
    IExcelService* excel = GetDefaultExcelService();
    excel->Clear();
    if (!excel->LoadFromFile(template_)) {
        result_ = "导出数据失败。" + excel->GetLastErrorText();
        return -1;
    }
    Ref<IExcelSheets> sheets = excel->GetSheets();
    Ref<IExcelSheet> sheet = sheets ? sheets->GetSheet(0) : Ref<IExcelSheet>();
    if (!sheet) {
        result_ = "导出数据失败。";
        return -1;
    }
    counts_ = {};
    spouse_ = false;
    auto head = [&](Kind kind) { return entry ? entry->heads[kind].get() : nullptr; };
    std::string missing;
    auto run = [&](const char* section, int result) {
        if (result != 0)
            missing += std::string(missing.empty() ? "" : "、") + section;
    };
    run(ui::kPayeeInfoCaption, ExportNsrInfo(sheet.get(), payee));
    run("子女教育", ExportZNJY(sheet.get(), head(ZNJY)));
    run("继续教育", ExportJXJY(sheet.get(), head(JXJY)));
    run(kHousingLoanName, ExportZFDK(sheet.get(), head(ZFDK)));
    run("住房租金", ExportZFZJ(sheet.get(), head(ZFZJ)));
    run("赡养老人", ExportSYLR(sheet.get(), head(SYLR)));
    run("大病医疗", ExportDBYL(sheet.get(), head(DBYL)));
    run("扣缴义务人信息", Exportbottom(sheet.get()));
    run("多余行的删除", DeleteSurpluRows(sheet.get()));
    if (!excel->SaveToFile(target)) {
        result_ = "专项附加扣除信息导出失败，原因：" + excel->GetLastErrorText();
        excel->Clear();
        return -1;
    }
    excel->Clear();
    if (missing.empty())
        return 0;
    incomplete += fs::path(target).filename().string() + "（" + missing + "）\r\n";
    return 1;
}

int TKWO_ZXFJKC_Exp::ExportNsrInfo(IExcelSheet* sheet, INsrItem* payee) {
    return Section("ExportNsrInfo", [&] {
        Text(sheet, 5, 2, year_);
        Text(sheet, 1, 3, payee->GetXM());
        Text(sheet, 5, 3, payee->GetNSRSBH());
        Text(sheet, 2, 4, Name(GetZZLXCodeDict(), payee->GetZZLX()));
        Text(sheet, 6, 4, payee->GetSJHM());
        Text(sheet, 2, 5, payee->GetZZHM());
        Text(sheet, 6, 5, payee->GetDZYX());
        Text(sheet, 2, 6,
             Address(payee->GetNEWLXDZ_SHENG(), payee->GetNEWLXDZ_SHI(), payee->GetNEWLXDZ_QX(),
                     payee->GetNEWLXDZ_JD(), payee->GetNEWLXDZ_XXDZ()));
        return 0;
    });
}

// The first record with a spouse decides; until one has, each writes its own state.
void TKWO_ZXFJKC_Exp::Spouse(IExcelSheet* sheet, bool has, IKWO_ZXFJKC_SBZB* head) {
    if (spouse_)
        return;
    Text(sheet, 6, 6, has ? "有配偶" : "无配偶");
    Text(sheet, 2, 7, head->GetPOXM());
    Text(sheet, 4, 7, Name(GetZZLXCodeDict(), head->GetPOZZLX()));
    Text(sheet, 6, 7, head->GetPOZZHM());
    spouse_ = has;
}

int TKWO_ZXFJKC_Exp::ExportZNJY(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportZNJY", [&] {
        if (!head->LoadChildItems())
            return -1;
        Spouse(sheet, head->GetHASPO(), head);
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        EachRow<IKWO_ZXFJKC_ZNJYMXB>(*rows, 5, counts_.children, [&](IKWO_ZXFJKC_ZNJYMXB& c, int k) {
            const int r = kChildrenRow + 4 * k;
            Text(sheet, 2, r, c.GetZNXM());
            Text(sheet, 4, r, Name(GetZZLXCodeDict(), c.GetZNZZLX()));
            Text(sheet, 6, r, c.GetZNZZHM());
            Date(sheet, 2, r + 1, c.GetZNCSNY());
            Text(sheet, 4, r + 1, Name(GetEduPhaseCodeDict(), c.GetSJYJD()));
            Text(sheet, 2, r + 2, Month(c.GetSJYRQQ()));
            Text(sheet, 4, r + 2, Month(c.GetSJYRQZ()));
            Text(sheet, 6, r + 2, Month(c.GetJYZZRQ()));
            Text(sheet, 2, r + 3, Name(GetGJDQCodeDict(), c.GetJDGJDQ()));
            Text(sheet, 4, r + 3, c.GetJDXX());
            Text(sheet, 6, r + 3, Percent(c.GetFPBL()));
        });
        if (counts_.children == 0)
            Text(sheet, 0, kChildrenRow, "子女");
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::ExportJXJY(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportJXJY", [&] {
        Ref<IKWO_ZXFJKC_JXJYZB> education = Query<IKWO_ZXFJKC_JXJYZB>(head);
        if (!education || !head->LoadChildItems())
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> degrees = education->GetXLJYChildren();
        EachRow<IKWO_ZXFJKC_XLJYMXB>(*degrees, 5, counts_.degrees, [&](IKWO_ZXFJKC_XLJYMXB& d, int k) {
            Text(sheet, 2, kDegreeRow + k, Month(d.GetRXSJ()));
            Text(sheet, 4, kDegreeRow + k, Month(d.GetBYSJ()));
            Text(sheet, 6, kDegreeRow + k, GetEduPhaseCodeDict()->GetJXJYName(d.GetJYJD()));
        });
        Ref<IJXJYLXCodeDict> types = GetJXJYLXCodeDict();
        Ref<IKWO_ZXFJKC_SBMXBItems> courses = education->GetFXLJYChildren();
        EachRow<IKWO_ZXFJKC_FXLJYMXB>(*courses, 5, counts_.courses, [&](IKWO_ZXFJKC_FXLJYMXB& c, int k) {
            const int r = kCourseRow + 2 * k;
            Text(sheet, 2, r, Name(types, c.GetJXJYLX()));
            if (c.GetJXJYLX() == types->GetJNRYCode())
                Text(sheet, 6, r, Name(GetJNRYZYZGCodeDict(), c.GetZSMC()));
            else if (c.GetJXJYLX() == types->GetZYJSRYCode())
                Text(sheet, 6, r, Name(GetZYJSRYZYZGCodeDict(), c.GetZSMC()));
            Text(sheet, 2, r + 1, c.GetZSBH());
            Text(sheet, 4, r + 1, c.GetFZJG());
            Date(sheet, 6, r + 1, c.GetZSQDSJ());
        });
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::ExportZFDK(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportZFDK", [&] {
        if (!head->LoadChildItems())
            return -1;
        Spouse(sheet, head->GetHASPO(), head);
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        Ref<IKWO_ZXFJKC_ZFDKZCMXB> home =
            rows->GetCount() > 0 ? Item<IKWO_ZXFJKC_ZFDKZCMXB>(rows.get(), 0) : Ref<IKWO_ZXFJKC_ZFDKZCMXB>();
        if (!home)
            return 0;
        const int r = kLoanRow;
        Text(sheet, 2, r,
             Address(home->GetPropTextByName("FWZLDZ_SHENG"), home->GetPropTextByName("FWZLDZ_SHI"),
                     home->GetPropTextByName("FWZLDZ_QX"), home->GetPropTextByName("FWZLDZ_JD"),
                     home->GetFWZLDZ_XXDZ()));
        Text(sheet, 3, r + 1, Name(GetFWZSLXCodeDict(), home->GetFWZSLX()));
        Text(sheet, 6, r + 1, home->GetFWZSBH());
        Text(sheet, 3, r + 2, home->GetPropTextByName("SFJKR") == "1" ? "是" : "否");
        Text(sheet, 6, r + 2, home->GetPropTextByName("SFHQST") == "1" ? "是" : "否");
        if (Ref<IKWO_ZXFJKC_DKFSItem> fund = home->GetGJJDKItem()) {
            Text(sheet, 3, r + 3, fund->GetDKHTBH());
            sheet->SetCellInteger(3, r + 4, fund->GetDKQX());
            Date(sheet, 6, r + 4, fund->GetSCHKRQ());
        }
        if (Ref<IKWO_ZXFJKC_DKFSItem> bank = home->GetSYDKItem()) {
            Text(sheet, 3, r + 5, bank->GetDKHTBH());
            Text(sheet, 6, r + 5, bank->GetJRJGMC());
            sheet->SetCellInteger(3, r + 6, bank->GetDKQX());
            Date(sheet, 6, r + 6, bank->GetSCHKRQ());
        }
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::ExportZFZJ(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportZFZJ", [&] {
        if (!head->LoadChildItems())
            return -1;
        Spouse(sheet, head->GetHASPO(), head);
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        EachRow<IKWO_ZXFJKC_ZFZJZCMXB>(*rows, 5, counts_.homes, [&](IKWO_ZXFJKC_ZFZJZCMXB& h, int k) {
            const int r = kRentRow + 5 * k;
            auto p = [&](const char* name) { return h.GetPropTextByName(name); };
            Text(sheet, 2, r,
                 Address(p("FWZLDZ_SHENG"), p("FWZLDZ_SHI"), p("FWZLDZ_QX"), p("FWZLDZ_JD"), p("FWXXDZ")));
            if (h.GetCZFLX() == "0") {
                Text(sheet, 2, r + 1, p("CZFMC"));
                Text(sheet, 4, r + 1, Name(GetZZLXCodeDict(), p("CZFZZLX")));
                Text(sheet, 6, r + 1, p("CZFTYSHXYDM"));
            } else if (h.GetCZFLX() == "1") {
                Text(sheet, 2, r + 2, p("CZFMC"));
                Text(sheet, 6, r + 2, p("CZFTYSHXYDM"));
            }
            Text(sheet, 2, r + 3, Name(GetZFZJDKJECodeDict(), h.GetGZCS()));
            Text(sheet, 6, r + 3, p("ZFZLHTBH"));
            Text(sheet, 2, r + 4, Month(h.GetZLRQQ()));
            Text(sheet, 6, r + 4, Month(h.GetZLRQZ()));
        });
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::ExportSYLR(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportSYLR", [&] {
        Ref<IKWO_ZXFJKC_SYLRZB> elderly = Query<IKWO_ZXFJKC_SYLRZB>(head);
        if (!elderly || !head->LoadChildItems())
            return -1;
        Spouse(sheet, !head->GetPOZZHM().empty(), head);
        Text(sheet, 1, 85, elderly->GetSFDSZN() == GetNSRSFCodeDict()->GetDSZNCode() ? "是" : "否");
        Text(sheet, 4, 85, Name(GetSYLRFTFSCodeDict(), elderly->GetFTFS()));
        sheet->SetCellAmount(6, 85, elderly->GetBNDYKCJE());
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        EachRow<IKWO_ZXFJKC_SYLRMXB>(*rows, 6, counts_.dependants, [&](IKWO_ZXFJKC_SYLRMXB& d, int k) {
            const int r = kDependantRow + 2 * k;
            Text(sheet, 2, r, d.GetXM());
            Text(sheet, 4, r, Name(GetZZLXCodeDict(), d.GetZZLX()));
            Text(sheet, 6, r, d.GetZZHM());
            Date(sheet, 2, r + 1, d.GetCSRQ());
            Text(sheet, 4, r + 1, Name(GetRelationShipCodeDict(), d.GetYNSRGX()));
        });
        if (counts_.dependants == 0)
            Text(sheet, 0, kDependantRow, "被赡养人");
        Ref<IKWO_ZXFJKC_SBMXBItems> supporters = elderly->GetGTSYRItems();
        EachRow<IKWO_ZXFJKC_GTSYR>(*supporters, 6, counts_.supporters, [&](IKWO_ZXFJKC_GTSYR& s, int k) {
            Text(sheet, 2, kSupporterRow + k, s.GetXM());
            Text(sheet, 4, kSupporterRow + k, Name(GetZZLXCodeDict(), s.GetZZLX()));
            Text(sheet, 6, kSupporterRow + k, s.GetZZHM());
        });
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::ExportDBYL(IExcelSheet* sheet, IKWO_ZXFJKC_SBZB* head) {
    if (!head)
        return 0;
    return Section("ExportDBYL", [&] {
        if (!head->LoadChildItems())
            return -1;
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        Ref<IKWO_ZXFJKC_DBYLMXB> p =
            rows->GetCount() > 0 ? Item<IKWO_ZXFJKC_DBYLMXB>(rows.get(), 0) : Ref<IKWO_ZXFJKC_DBYLMXB>();
        if (!p)
            return 0;
        Text(sheet, 2, kIllnessRow, p->GetXM());
        Text(sheet, 4, kIllnessRow, Name(GetZZLXCodeDict(), p->GetZZLX()));
        Text(sheet, 6, kIllnessRow, p->GetZZHM());
        sheet->SetCellAmount(2, kIllnessRow + 1, p->GetYLZCZJE());
        sheet->SetCellAmount(4, kIllnessRow + 1, p->GetGRFDJE());
        Text(sheet, 6, kIllnessRow + 1, p->GetGX());
        return 0;
    });
}

int TKWO_ZXFJKC_Exp::Exportbottom(IExcelSheet* sheet) {
    return Section("Exportbottom", [&] {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Text(sheet, 2, kBottomRow, agent ? agent->GetKJYWRMC() : std::string());
        Text(sheet, 5, kBottomRow, agent ? agent->GetKJYWRBM() : std::string());
        return 0;
    });
}

// Each repeating section keeps the blocks its records fill (one empty block at least) and loses the
// rest; the rows below move up, so later sections start as many rows higher as were removed before.
int TKWO_ZXFJKC_Exp::DeleteSurpluRows(IExcelSheet* sheet) {
    return Section("DeleteSurpluRows", [&] {
        struct Block {
            int first, perItem, reserved, limit, count;
        };
        const Block blocks[] = {
            {kChildrenRow, 4, 20, 5, counts_.children},    {kDegreeRow, 1, 5, 5, counts_.degrees},
            {kCourseRow, 2, 10, 5, counts_.courses},       {kRentRow, 5, 25, 5, counts_.homes},
            {kDependantRow, 2, 12, 6, counts_.dependants}, {kSupporterRow, 1, 6, 6, counts_.supporters}};
        int deleted = 0;
        for (const Block& b : blocks) {
            if (b.count >= b.limit)
                continue;
            const int first = b.first + std::max(b.count, 1) * b.perItem;
            const int last = b.first + b.reserved - 1;
            if (!sheet->DeleteRows(first - deleted, last - deleted))
                return -1;
            deleted += last - first + 1;
        }
        return 0;
    });
}

}  // namespace kwo
