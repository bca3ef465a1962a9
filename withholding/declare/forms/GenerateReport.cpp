#include "withholding/declare/forms/GenerateReport.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "declaring/DeclaringTexts.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextLines.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/calc/formulas/CalcPublicImpl.h"
#include "withholding/declare/YKYJDeclareInfo.h"
#include "withholding/declare/forms/FormLayout.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

constexpr const char* kClass = "TKWO_YKYJ_GenerateReport.";
constexpr const char* kRateMessage =
    "系统检测到您本次申报数据中存在税率非法的异常数据，请联系服务商或主管税务机关处理。";
constexpr const char* kBonusRateMessage = kRateZeroText;
constexpr int kSteps = 10;

// What a cell of columns 7 to 39 shows. Sum: the amount expression, added to the column's total;
// Number: an amount that is no total; Zero, Dash, Full ("100%"): fixed; Rate: SL as a fraction; Note:
// BZ as text; Donation: the summary form's donation, cumulative for the cumulatively taxed items.
enum class Op { Sum, Number, Zero, Dash, Full, Rate, Note, Donation };

struct FormCell {
    Op op;
    const char* expr = "";
};

constexpr FormCell S(const char* expr) {
    return {Op::Sum, expr};
}
constexpr FormCell kZero{Op::Zero};
constexpr FormCell kDash{Op::Dash};
constexpr FormCell kFull{Op::Full};
constexpr FormCell kRate{Op::Rate};
constexpr FormCell kQuick{Op::Number, "SSKCS"};
constexpr FormCell kNote{Op::Note};

constexpr int kFirstFormColumn = 7;
using FormColumns = std::array<FormCell, kFormColumns - kFirstFormColumn>;

}  // namespace

struct FormDef {
    const char* method;
    const char* table;  // the calculation results (A)
    // The kind's item manager, whose table is B; null for the summary form, which reads one table.
    Ref<IKWO_YKYJ_TaxItemManager> (*manager)(IKWO_YKYJ_CategoryManager*);
    // %s the tables A and B (the summary form: the list of item parameters), :KJYWRID and :SDYF bound.
    const char* statement;
    FormColumns columns;
    const char* rateMessage;
};

namespace {

template <class I>
Ref<IKWO_YKYJ_TaxItemManager> AsManager(Ref<I> m) {
    return Ref<IKWO_YKYJ_TaxItemManager>(m);
}

Ref<IKWO_YKYJ_TaxItemManager> WageManager(IKWO_YKYJ_CategoryManager* c) {
    return AsManager(c->GetTaxItemManagerGZXJ());
}
Ref<IKWO_YKYJ_TaxItemManager> LabourManager(IKWO_YKYJ_CategoryManager* c) {
    return AsManager(c->GetTaxItemManagerLWBC());
}

// A table is complete when it runs to the note of column 39 and every amount names its fields.
constexpr bool Complete(const FormColumns& columns) {
    for (const FormCell& c : columns) {
        if ((c.op == Op::Sum || c.op == Op::Number) && c.expr[0] == '\0')
            return false;
    }
    return columns.back().op == Op::Note;
}

// The tables below list columns 7 to 39, five to a line (7-11, 12-16, 17-21, ...).
// clang-format off

// The forms of the payments taxed item by item: labour, author's remuneration and royalties, bonus,
// annuity, compensation and early retirement differ only in their expenses, insurance and other columns.
constexpr FormColumns ItemColumns(FormCell fy, FormCell jcfy, bool insurance, const char* other) {
    const FormCell nj = insurance ? S("NJ") : kZero, syjkbx = insurance ? S("SYJKBX") : kZero,
                   syylbx = insurance ? S("SYYLBX") : kZero;
    return {S("SRE"),     fy,           S("MSSD"),   jcfy,     kZero,
            kZero,        kZero,        kZero,       nj,       syjkbx,
            syylbx,       kZero,        kZero,       S(other), kDash,
            kDash,        kDash,        kDash,       kDash,    kDash,
            kDash,        kDash,        kDash,       kFull,    S("ZYKCDJZE"),
            S("YNSSDE"),  kRate,        kQuick,      S("YNSE"), S("JMSE"),
            S("YKJSE"),   S("YBTSE"),   kNote};
}

constexpr FormColumns kWageColumns = {
    S("BQSRE"),    kZero,         S("BQMSSR"),   S("BQJCFY"),   S("JBYLAOBXF"),
    S("JBYLBXF"),  S("SYBXF"),    S("ZFGJJ"),    S("NJ"),       S("SYJKBX"),
    S("SYYLBX"),   kZero,         kZero,         S("QTJE"),     S("LJSRE-LJMSSR"),
    S("JCFY"),     S("ZXKC"),     S("ZNJYZCLJ"), S("SYLRZCLJ"), S("ZFDKLXZCLJ"),
    S("ZFZJZCLJ"), S("JXJYZCLJ"), S("QTKC"),     kFull,         S("ZYKCDJZELJ"),
    S("YNSSDE"),   kRate,         kQuick,        S("YNSE"),     S("LJJMSE"),
    S("LJYKJSE"),  S("YBTSE"),    kNote};

constexpr FormColumns kEquityColumns = {
    S("SRE"),      kDash,         kDash,         kDash,         kDash,
    kDash,         kDash,         kDash,         kDash,         kDash,
    kDash,         kDash,         kDash,         kDash,         S("SRE+LJSRE-MSSD"),
    kZero,         kZero,         kZero,         kZero,         kZero,
    kZero,         kZero,         S("QT"),       kFull,         S("ZYKCDJZELJ"),
    S("YNSSDE"),   kRate,         kQuick,        S("YNSE"),     S("JMSE"),
    S("YKJSE"),    S("YBTSE"),    kNote};

constexpr FormColumns kCumulativeLabourColumns = {
    S("BQSRE"),    S("BQFY"),     S("BQMSSR"),   S("BQJCFY"),   kZero,
    kZero,         kZero,         kZero,         S("NJ"),       S("SYJKBX"),
    S("SYYLBX"),   kZero,         S("YXKCDSF"),  S("QTJE"),     S("LJSRE-LJMSSR-LJFY"),
    S("JCFY"),     kZero,         kZero,         kZero,         kZero,
    kZero,         kZero,         S("QTKC"),     kFull,         S("ZYKCDJZELJ"),
    S("YNSSDE"),   kRate,         kQuick,        S("YNSE"),     S("LJJMSE"),
    S("LJYKJSE"),  S("YBTSE"),    kNote};

constexpr FormColumns kSummaryColumns = {
    S("SRE"),      S("FY"),       S("MSSD"),     S("YJCFY"),    S("JBYLAOBXF"),
    S("JBYLBXF"),  S("SYBXF"),    S("ZFGJJ"),    S("NJ"),       S("SYJKBX"),
    S("SYYLBX"),   kZero,         S("YXKCDSF"),  S("QTJE"),     S("LJSRE-LJFY-MSSD"),
    S("LJJCFY"),   S("LJZXKC"),   S("ZNJYZCLJ"), S("SYLRZCLJ"), S("ZFDKLXZCLJ"),
    S("ZFZJZCLJ"), S("JXJYZCLJ"), S("LJQTKC"),   kFull,         {Op::Donation},
    S("YNSSDE"),   kRate,         kQuick,        S("YNSE"),     S("JMSE"),
    S("YKJSE"),    S("YBTSE"),    kNote};

// clang-format on

static_assert(Complete(ItemColumns(S("FY"), kZero, true, "QTJE")));
static_assert(Complete(kWageColumns) && Complete(kEquityColumns) && Complete(kCumulativeLabourColumns) &&
              Complete(kSummaryColumns));

constexpr const char* kOneOffStatement =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ,YNSSDE, SL, SSKCS, YNSE, JMSE, "
    "YINGKJSE, YKJSE, YBTSE, BZ,0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, A.JCFY  FROM %s A, %s B "
    "WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM";

const FormDef kWageForm{
    "DoExportGZXJ",
    "KWO_YKYJ_GZXJFCB",
    WageManager,
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, "
    "B.JBYLAOBXF, JBYLBXF, SYBXF,ZFGJJ, BQZXKCHJ, ZXKC, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ, QTKC, B.ZNJYZC,"
    "B.DBYLZC, B.SYLRZC, B.ZFDKLXZC, B.ZFZJZC, BQZXFJKCHJ, ZXFJKC, YNSSDE, SL, SSKCS,YNSE, B.JMSE AS BQJMSE, "
    "A.JMSE AS LJJMSE, YINGKJSE, B.YKJSE AS BQYKJSE, A.YKJSE AS LJYKJSE, YBTSE, BZ, SBSJBZ,B.JCFY AS BQJCFY, "
    "B.JXJYZC,B.ZYKCDJZE,B.DBYLZCLJ, B.SYLRZCLJ, B.ZFDKLXZCLJ, B.ZFZJZCLJ, B.JXJYZCLJ, B.ZNJYZCLJ, "
    "B.ZXFJKCHJLJ,A.ZYKCDJZE AS ZYKCDJZELJ FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND "
    "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND  A.SDXM = B.SDXM  WHERE A.KJYWRID = :KJYWRID AND A.SDYF = "
    ":SDYF",
    kWageColumns,
    kRateMessage};

const FormDef kFGZXJForm{
    "DoExportFGZXJ",
    "KWO_YKYJ_FGZXJJSB",
    LabourManager,
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ,YNSSDE, SL, SSKCS, YNSE, JMSE, "
    "YINGKJSE, YKJSE, YBTSE, BZ,B.FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ FROM %s A, %s B WHERE "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND A.WYID = B.WYID",
    ItemColumns(S("FY"), kZero, true, "QTJE"),
    kRateMessage};

// Bonus and compensation rows write 0 into the insurance columns, so they add nothing to their totals.
const FormDef kQNJForm{"DoExportQNJ",
                       "KWO_YKYJ_QNJMXJSB",
                       [](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerQNJ()); },
                       kOneOffStatement,
                       ItemColumns(kZero, S("JCFY"), false, "QTJE"),
                       kBonusRateMessage};

const FormDef kNJLQForm{"DoExportNJLQ",
                        "KWO_YKYJ_NJLQJSB",
                        [](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerNJLQ()); },
                        kOneOffStatement,
                        ItemColumns(kZero, S("JCFY"), true, "QTJE"),
                        kRateMessage};

const FormDef kJCLDHTForm{
    "DoExportJCLDHT",
    "KWO_YKYJ_JCLDHTYCXBCJSB",
    [](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerJCLDHTYCXBC()); },
    kOneOffStatement,
    ItemColumns(kZero, S("JCFY"), false, "QTJE"),
    kRateMessage};

const FormDef kTQTXForm{
    "DoExportTQTX",
    "KWO_YKYJ_TQTXJSB",
    [](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerTQTX()); },
    "SELECT A.NSRID, A.SDXM, SRE, MSSD,0 as NJ, 0 as SYJKBX, 0 as SYYLBX,QT,QT as QT2,YNSSDE, SL, SSKCS, "
    "YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, BZ,0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, B.JCFY  FROM "
    "%s A, %s B WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF "
    "AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM",
    ItemColumns(kZero, S("JCFY"), false, "QT"),
    kRateMessage};

const FormDef kGQJLForm{
    "DoExportGQJL",
    "KWO_YKYJ_GRGQJLSRJSB",
    [](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerGQJL()); },
    " SELECT A.NSRID, A.SDXM, B.SRE, B.LJSRE, B.MSSD, 0 as NJ, 0 as SYJKBX, 0 as SYYLBX, B.QT, "
    "0 as BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, "
    "B.ZYKCDJZE, B.ZYKCDJZE AS ZYKCDJZELJ, 0 as JCFY  FROM %s A, %s B  WHERE A.KJYWRID = :KJYWRID AND "
    "A.SDYF = :SDYF AND A.KJYWRID = B.KJYWRID AND A.SDYF =  B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM",
    kEquityColumns,
    kRateMessage};

const FormDef kLWBCForm{
    "DoExportLWBC",
    "KWO_YKYJ_FGZXJLJJSB",
    LabourManager,
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, NJ, "
    "SYJKBX, SYYLBX, QTJE, BQQTKCHJ, YNSSDE, SL, SSKCS, YNSE, B.JMSE AS BQJMSE, A.JMSE AS LJJMSE, YINGKJSE, "
    "B.YKJSE AS BQYKJSE, A.YKJSE AS LJYKJSE, YBTSE, BZ, B.JCFY AS BQJCFY,A.ZYKCDJZE AS ZYKCDJZELJ, "
    "B.ZYKCDJZE AS BQZYKCDJZE, B.FY AS BQFY, A.FY AS LJFY, A.QTKC, B.YXKCDSF FROM %s A LEFT JOIN %s B ON "
    "A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND  A.SDXM = B.SDXM WHERE "
    "A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF",
    kCumulativeLabourColumns,
    kRateMessage};

// Of the summary table only the columns the form shows and their neighbours that the table holds.
const FormDef kHZXMForm{
    "DoExportHZXM",
    "KWO_YKYJ_HZSJMXB",
    nullptr,
    "SELECT SDXM, SL, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ, NJ,SYJKBX,SYYLBX,YJCFY,FY,LJSRE,"
    "LJFY,LJJCFY,LJZXKC,LJQTKC,LJZYKCDJZE,YNSSDE,SSKCS,YNSE,YBTSE,QTJE,BQQTKCHJ,KCJJCHJ,JMSE,YKJSE,GXBZ,BZ,"
    "ZYKCDJZE,ZNJYZCLJ,DBYLZCLJ,JXJYZCLJ,SYLRZCLJ,ZFDKLXZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, YXKCDSF, "
    "(YNSE-JMSE) AS YINGKJSE FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF AND SDXM in "
    "(%s)",
    kSummaryColumns,
    kRateMessage};

// A column's value: the fields of the result it adds up, resolved once per query.
struct Term {
    int field;
    bool minus;
};

class ColumnReader {
  public:
    ColumnReader(IDBRecord* record, const std::string& expr) {
        if (expr.empty())
            return;
        size_t start = 0;
        bool minus = false;
        for (size_t i = 0; i <= expr.size(); ++i) {
            if (i < expr.size() && expr[i] != '+' && expr[i] != '-')
                continue;
            terms_.push_back({Field(record, expr.substr(start, i - start)), minus});
            if (i < expr.size())
                minus = expr[i] == '-';
            start = i + 1;
        }
    }
    static int Field(IDBRecord* record, const std::string& name) {
        const int index = record->IndexOfField(name);
        if (index < 0)
            throw std::runtime_error("查询结果中没有列" + name + "。");
        return index;
    }
    Amount Read(IDBFields* fields) const {
        Amount sum;
        for (const Term& t : terms_) {
            const Amount v = fields->GetField(t.field)->AsCurrency();
            sum = t.minus ? sum - v : sum + v;
        }
        return sum;
    }

  private:
    std::vector<Term> terms_;
};

// The rate as a fraction rounded to four decimals; 0 marks a row the form refuses.
Amount RateFraction(Amount sl) {
    return sl / 100;
}

// Step k shows k/10: the wage form starts at position 0, every later step one further.
void StepProgress(IProgressView* progress, bool first) {
    const int position = first ? 0 : progress->GetPosition() + 1;
    progress->SetPosition(position);
    progress->SetText(IErrorInfo::FormatText(kExportingProgressPattern, position + 1, progress->GetMax()));
}

}  // namespace

TKWO_YKYJ_GenerateReport::TKWO_YKYJ_GenerateReport() : errorInfo_(NewErrorInfo()) {}

int TKWO_YKYJ_GenerateReport::GenerateReport(IKWO_DeclareInfo* declareInfo, const std::string& fileName,
                                             IProgressView* progress) {
    const std::string name = std::string(kClass) + "GenerateReport";
    TraceScope trace(name);
    try {
        if (!declareInfo) {
            errorInfo_->SetError(1, "参数异常。");
            TraceError(name + " ADeclareInfo = nil，提示：" + errorInfo_->GetErrorMsg());
            return -1;
        }
        if (!Query<IYKYJDeclareInfo>(declareInfo)) {
            errorInfo_->SetError(1, "参数异常。");
            TraceError(name + " ADeclareInfo未实现预扣预缴申报信息类型。");
            return -1;
        }
        Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        if (!declare)
            throw std::runtime_error("获取申报管理接口失败。");
        month_ = declare->GetSDYF();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        agent_ = agent ? agent->GetKJYWRID() : 0;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return DoGenerateReport(fileName, view.get());
    } catch (const std::exception& e) {
        errorInfo_->SetError(1000001, "[" + name + "]" + e.what());
        TraceError(errorInfo_->GetErrorMsg());
        return -1;
    }
}

int TKWO_YKYJ_GenerateReport::DoGenerateReport(const std::string& fileName, IProgressView* progress) {
    const std::string name = std::string(kClass) + "DoGenerateReport";
    TraceScope trace(name);
    try {
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        const std::string templateFile = GetSubAppInfo()->GetPath() + kDeclareFormTemplate;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(templateFile, ec)) {
            errorInfo_->SetErrorFmt(1, "[%s]模板文件没有找到。", templateFile);
            return -1;
        }
        if (!excel->LoadFromFile(templateFile)) {
            const std::string reason = excel->GetLastErrorText();
            errorInfo_->SetError(1, reason.empty() ? kFileReadFailureText : reason);
            return -1;
        }
        Ref<IExcelSheets> sheets = excel->GetSheets();
        Ref<IExcelSheet> sheet;
        for (int i = 0; sheets && i < sheets->GetCount() && !sheet; ++i) {
            Ref<IExcelSheet> candidate = sheets->GetSheet(i);
            if (candidate && candidate->GetName() == kDeclareFormSheet)
                sheet = candidate;
        }
        if (!sheet) {
            errorInfo_->SetErrorFmt(1, "Excel文件中[%s]工作表不存在。", std::string(kDeclareFormSheet));
            return -1;
        }

        progress->Start("", kSteps, "进度");
        FinishOnExit finish(progress);
        int row = kFormFirstDataRow;
        progress->SetPosition(0);
        using Step = int (TKWO_YKYJ_GenerateReport::*)(IExcelSheet*, int&, IProgressView*);
        static constexpr Step steps[kSteps] = {
            &TKWO_YKYJ_GenerateReport::DoExportGZXJ,   &TKWO_YKYJ_GenerateReport::DoExportFGZXJ,
            &TKWO_YKYJ_GenerateReport::DoExportQNJ,    &TKWO_YKYJ_GenerateReport::DoExportNJLQ,
            &TKWO_YKYJ_GenerateReport::DoExportJCLDHT, &TKWO_YKYJ_GenerateReport::DoExportTQTX,
            &TKWO_YKYJ_GenerateReport::DoExportGQJL,   &TKWO_YKYJ_GenerateReport::DoExportLWBC,
            &TKWO_YKYJ_GenerateReport::DoExportHZXM,   &TKWO_YKYJ_GenerateReport::DoExportHJXM,
        };
        for (Step step : steps) {
            if ((this->*step)(sheet.get(), row, progress) == -1)
                return -1;
        }
        if (!excel->SaveToFile(fileName)) {
            errorInfo_->SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
            return -1;
        }
        excel->Clear();
        progress->SetPosition(progress->GetMax());
        return 0;
    } catch (const std::exception& e) {
        errorInfo_->SetError(1000001, "[" + name + "]" + e.what());
        TraceError(errorInfo_->GetErrorMsg());
        return -1;
    }
}

int TKWO_YKYJ_GenerateReport::DoExportGZXJ(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kWageForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportFGZXJ(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kFGZXJForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportQNJ(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kQNJForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportNJLQ(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kNJLQForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportJCLDHT(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kJCLDHTForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportTQTX(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kTQTXForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportGQJL(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kGQJLForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportLWBC(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kLWBCForm, sheet, row, progress);
}
int TKWO_YKYJ_GenerateReport::DoExportHZXM(IExcelSheet* sheet, int& row, IProgressView* progress) {
    return ExportForm(kHZXMForm, sheet, row, progress);
}

int TKWO_YKYJ_GenerateReport::DoExportHJXM(IExcelSheet* sheet, int& row, IProgressView* progress) {
    const std::string name = std::string(kClass) + "DoExportHJXM";
    try {
        StepProgress(progress, false);
        Ref<IFileCells> cells = sheet->GetCells();
        const int r = row < kFormTotalsRow ? kFormTotalsRow : row;
        for (int col = kFirstFormColumn; col < kFormColumns; ++col) {
            if (TReportTotals::IsTotalColumn(col))
                cells->SetCellValue(col, r, totals_.Get(col).ToDouble());
            else if (col == 18)
                cells->SetCellValue(col, r, 0);
            else
                cells->SetCellText(col, r, "-");
        }
        return 0;
    } catch (const std::exception& e) {
        errorInfo_->SetError(1000001, "[" + name + "]" + e.what());
        TraceError(errorInfo_->GetErrorMsg());
        return -1;
    }
}

int TKWO_YKYJ_GenerateReport::ExportForm(const FormDef& form, IExcelSheet* sheet, int& row,
                                         IProgressView* progress) {
    const std::string name = std::string(kClass) + form.method;
    try {
        Ref<IFileCells> cells = sheet->GetCells();
        StepProgress(progress, &form == &kWageForm);

        const bool summary = form.manager == nullptr;
        std::string statement;
        std::vector<std::string> codes;
        if (summary) {
            codes = NonEmptyLines(GetHZSBKTXXCodeDict()->GetText());
            if (codes.empty())
                return 0;
            std::string list;
            for (size_t i = 0; i < codes.size(); ++i)
                list += (i ? ",:C" : ":C") + std::to_string(i);
            statement = FormatSQL(form.statement, {list});
        } else {
            Ref<IKWO_YKYJ_TaxItemManager> manager = form.manager(GetKWO_YKYJ_CategoryManager().get());
            if (!manager)
                throw std::runtime_error("获取所得项目管理接口失败。");
            statement = FormatSQL(form.statement, {form.table, manager->GetTableName()});
        }

        Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
        query->SetSQL(statement);
        Ref<IDBParamList> params = query->GetParams();
        params->ParamByName("KJYWRID")->SetAsInteger(agent_);
        params->ParamByName("SDYF")->SetAsString(month_);
        for (size_t i = 0; i < codes.size(); ++i)
            params->ParamByName("C" + std::to_string(i))->SetAsString(codes[i]);
        if (!query->Open()) {
            errorInfo_->SetError(1, kDatabaseFailureText);
            TraceError(name + " " +
                       IErrorInfo::FormatText("执行SQL【%s】异常，原因：%s。", statement,
                                              query->GetLastErrorText()));
            return -1;
        }

        const FormRoom room = MakeRoom(row, query->GetRecordCount());
        if (room.count > 0 && !sheet->InsertRows(room.at, room.count))
            throw std::runtime_error("插入行失败：" + GetExcelService()->GetLastErrorText());

        Ref<IDBRecord> record = query->GetRecord();
        std::vector<ColumnReader> readers;
        for (const FormCell& cell : form.columns)
            readers.emplace_back(record.get(), cell.op == Op::Sum || cell.op == Op::Number ? cell.expr : "");
        const int slField = ColumnReader::Field(record.get(), "SL");
        const int sdxmField = ColumnReader::Field(record.get(), "SDXM");
        const int bzField = ColumnReader::Field(record.get(), "BZ");
        const int nsridField = summary ? -1 : ColumnReader::Field(record.get(), "NSRID");
        ColumnReader donationLJ(record.get(), summary ? "LJZYKCDJZE" : "");
        ColumnReader donation(record.get(), summary ? "ZYKCDJZE" : "");
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        const std::string cumulative[] = {items->GetZCGZXJDM(), items->GetGQJLDM(), items->GetBXYXYDM(),
                                          items->GetZQJJRDM()};

        for (; !query->IsEof(); query->Next()) {
            Ref<IDBFields> f = query->GetFields();
            const std::string sdxm = f->GetField(sdxmField)->AsString();
            const Amount rate = RateFraction(f->GetField(slField)->AsCurrency());
            if (summary) {
                if (rate == Amount()) {
                    errorInfo_->SetError(1, form.rateMessage);
                    TraceError(
                        IErrorInfo::FormatText("汇总申报数据中存在税率为：%s的异常数据。", std::string("0")));
                    return -1;
                }
                cells->SetCellText(0, row, std::to_string(row - 7));
                cells->SetCellText(1, row, "汇总申报");
                cells->SetCellText(2, row, "");
                cells->SetCellText(3, row, "");
                cells->SetCellText(4, row, "");
            } else {
                const std::string nsrid = f->GetField(nsridField)->AsString();
                Ref<INsrItem> payee = FindCalcPayee(nsrid);
                if (!payee) {
                    errorInfo_->SetError(1, "导出申报表失败，明细数据中查询不到对应的人员信息。");
                    TraceError(name + " " +
                               IErrorInfo::FormatText("纳税人ID【%s】无对应的人员信息。", nsrid));
                    return -1;
                }
                if (rate == Amount()) {
                    errorInfo_->SetError(1, form.rateMessage);
                    TraceError(IErrorInfo::FormatText(
                        "姓名：%s，证照类型：%s，证照号码：%s人员存在税率为：%s的异常数据。", payee->GetXM(),
                        payee->GetZZLX(), payee->GetZZHM(), std::string("0")));
                    return -1;
                }
                cells->SetCellText(0, row, std::to_string(row - 7));
                cells->SetCellText(1, row, payee->GetXM());
                cells->SetCellText(2, row, kinds->GetNameByCode(payee->GetZZLX()));
                cells->SetCellText(3, row, payee->GetZZHM());
                cells->SetCellText(4, row, payee->GetNSRSBH());
            }
            cells->SetCellText(5, row, "否");
            cells->SetCellText(6, row, items->GetNameByCode(sdxm));

            for (size_t i = 0; i < form.columns.size(); ++i) {
                const int col = kFirstFormColumn + static_cast<int>(i);
                switch (form.columns[i].op) {
                    case Op::Sum: {
                        const Amount v = readers[i].Read(f.get());
                        cells->SetCellValue(col, row, v.ToDouble());
                        totals_.Add(col, v);
                        break;
                    }
                    case Op::Number:
                        cells->SetCellValue(col, row, readers[i].Read(f.get()).ToDouble());
                        break;
                    case Op::Zero:
                        cells->SetCellValue(col, row, 0);
                        break;
                    case Op::Dash:
                        cells->SetCellText(col, row, "-");
                        break;
                    case Op::Full:
                        cells->SetCellText(col, row, "100%");
                        break;
                    case Op::Rate:
                        cells->SetCellValue(col, row, rate.ToDouble());
                        break;
                    case Op::Note:
                        cells->SetCellText(col, row, f->GetField(bzField)->AsString());
                        break;
                    case Op::Donation: {
                        const bool lj = std::find(std::begin(cumulative), std::end(cumulative), sdxm) !=
                                        std::end(cumulative);
                        const Amount v = (lj ? donationLJ : donation).Read(f.get());
                        cells->SetCellValue(col, row, v.ToDouble());
                        totals_.Add(col, v);
                        break;
                    }
                }
            }
            ++row;
        }
        return 0;
    } catch (const std::exception& e) {
        errorInfo_->SetError(1000001, "[" + name + "]" + e.what());
        TraceError(errorInfo_->GetErrorMsg());
        return -1;
    }
}

}  // namespace kwo
