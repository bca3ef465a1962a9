#include "withholding/calc/insurance/InsuranceSheets.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/WithholdingTexts.h"
#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"

namespace kwo {

using namespace insurance;

namespace {

namespace fs = std::filesystem;

// The import log: entries per problem, written behind the counts when the import ends.
class ImportLog {
  public:
    // One problem of a row: its label (empty for the health import) and the message.
    void Entry(const std::string& label, const std::string& message) {
        text_ += "\r\n" + label + "\r\n" + message + "\r\n\r\n";
    }
    void Append(const std::string& text) { text_ += text; }
    // The log file's path.
    std::string Finish(int rows, int accepted) const {
        const std::string head =
            std::string(kReportRule) +
            IErrorInfo::FormatText("共读取[%d]条信息，其中[%d]条信息正确，可以导入。\r\n", rows, accepted) +
            kReportRule;
        return WriteReportFile(head + text_ + "\r\n");
    }

  private:
    std::string text_ = std::string(kReportRule) + "导入信息\r\n" + kReportRule;
};

// Texts compared without regard to letter case.
std::string Key(const std::string& text) {
    return AsciiUpper(text);
}

std::string Cell(IExcelSheet* sheet, int col, int row) {
    return sheet->GetCellText(col, row);
}
std::string Trimmed(IExcelSheet* sheet, int col, int row) {
    return std::string(Trim(sheet->GetCellText(col, row)));
}

bool HeaderMatches(IExcelSheet* sheet, std::span<const char* const> header) {
    for (size_t col = 0; col < header.size(); ++col) {
        if (Cell(sheet, static_cast<int>(col), 0) != header[col])
            return false;
    }
    return true;
}

enum class AmountRead { Ok, NotNumber, Negative };

// An amount cell: empty gives 0; otherwise digits and points only, not below zero, to the cent.
AmountRead ReadAmount(IExcelSheet* sheet, int col, int row, bool testTrimmed, Amount& out) {
    out = Amount();
    const std::string raw = Cell(sheet, col, row);
    if (Trim(raw).empty())
        return AmountRead::Ok;
    std::string text = raw;
    if (testTrimmed) {
        if (size_t lf = text.find('\n'); lf != std::string::npos)
            text.erase(lf, 1);
        text = std::string(Trim(text));
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return AmountRead::NotNumber;
    std::optional<double> number = sheet->GetCellNumber(col, row);
    if (!number)
        return AmountRead::NotNumber;
    if (*number < 0)
        return AmountRead::Negative;
    out = GetBaseFuncs()->RoundMoney(2, Amount::FromDouble(*number));
    return AmountRead::Ok;
}

// An amount column of an import row: where it lies, its caption in messages and the row's setter.
template <class Row>
struct AmountCol {
    int col;
    const char* caption;
    void (Row::*set)(Amount);
};

// Reads the amount columns of sheet row r into the row, in their order; the message of the first that
// cannot be read (the row then holds the ones before it), else empty.
template <class Row, size_t N>
std::string ReadAmounts(IExcelSheet* sheet, int r, bool testTrimmed, const AmountCol<Row> (&cols)[N],
                        Row* row) {
    for (const AmountCol<Row>& a : cols) {
        Amount value;
        const AmountRead read = ReadAmount(sheet, a.col, r, testTrimmed, value);
        if (read != AmountRead::Ok)
            return std::string(a.caption) + (read == AmountRead::NotNumber ? "必须是数字。" : "不能小于零。");
        (row->*a.set)(value);
    }
    return {};
}

bool IsInt32(const std::string& text) {
    if (text.empty() || text.size() > 11)
        return false;
    size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (start == text.size() || !std::all_of(text.begin() + static_cast<long>(start), text.end(),
                                             [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long long v = std::stoll(text);
    return v >= INT32_MIN && v <= INT32_MAX;
}

// Loads the first worksheet of an import file; false with the error set.
Ref<IExcelSheet> LoadImportSheet(IExcelService* excel, IErrorInfo& error, const std::string& fileName,
                                 const std::string& loadFailure, std::span<const char* const> header) {
    excel->Clear();
    if (!excel->LoadFromFile(fileName)) {
        const std::string reason = excel->GetLastErrorText();
        error.SetError(1,
                       loadFailure.empty() ? (reason.empty() ? kFileReadFailureText : reason) : loadFailure);
        return {};
    }
    Ref<IExcelSheets> sheets = excel->GetSheets();
    Ref<IExcelSheet> sheet = sheets && sheets->GetCount() > 0 ? sheets->GetSheet(0) : Ref<IExcelSheet>();
    if (!sheet || !HeaderMatches(sheet.get(), header)) {
        error.SetError(1, kNotSystemTemplateText);
        return {};
    }
    return sheet;
}

// Finds the payee of a document kind's name and number; the failing step's number (1 no kind name, 2 no
// such kind, 3 no payee) or 0.
struct Lookup {
    int failure = 0;
    Ref<INsrItem> payee;
};
Lookup FindPayee(PayeeSource& payees, const std::string& kindName, const std::string& number) {
    if (kindName.empty() || number.empty())
        return {1, {}};
    const std::string code = KindCode(kindName);
    if (code.empty())
        return {2, {}};
    Ref<INsrItems> all = payees.Payees();
    Ref<INsrItem> payee = all->GetNsrItem(all->FindByDocument(code, number));
    return payee ? Lookup{0, payee} : Lookup{3, {}};
}

// The payee's summary in the imported list: found there, or made from the month's summary without its
// rows and appended; null when the payee has no summary in the month.
template <class R, class Manager>
Ref<typename R::Summary> ImportTarget(Manager& m, typename R::Summaries* out, typename R::Summaries* month,
                                      const std::string& nsrid) {
    if (Ref<typename R::Summary> found = out->Find(nsrid))
        return found;
    Ref<typename R::Summary> ofMonth = month->Find(nsrid);
    if (!ofMonth)
        return {};
    Ref<typename R::Summary> target = m.NewSummaryItem();
    target->Assign(ofMonth.get());
    R::Rows(target.get())->Clear();
    out->Add(target.get());
    return target;
}

// Everything an export does before its data rows: checks, the template loaded, rows made.
Ref<IExcelSheet> PrepareExport(IExcelService* excel, IErrorInfo& error, const std::string& templateName,
                               const std::string& target, int rows, int insertBefore) {
    const std::string path = GetSubAppInfo()->GetTemplatesPath() + templateName;
    Ref<IBaseFuncs> base = GetBaseFuncs();
    if (!fs::exists(path)) {
        error.SetErrorFmt(1, kExportTemplateMissingPattern, path);
        return {};
    }
    if (base->IsFileInUse(path)) {
        error.SetErrorFmt(1, kTemplateInUsePattern, path);
        return {};
    }
    if (fs::exists(target)) {
        if (base->IsFileInUse(target)) {
            error.SetErrorFmt(1, kFileInUsePattern, fs::path(target).filename().string());
            return {};
        }
        fs::remove(target);
    }
    excel->Clear();
    Ref<IExcelSheets> sheets;
    if (!excel->LoadFromFile(path) || !(sheets = excel->GetSheets()) || sheets->GetCount() == 0) {
        error.SetErrorFmt(1, kTemplateReadFailurePattern, path);
        return {};
    }
    Ref<IExcelSheet> sheet = sheets->GetSheet(0);
    if (rows > kExportTemplateRows && !sheet->InsertRows(insertBefore, rows - kExportTemplateRows)) {
        error.SetError(1000001, kColumnInsertFailureText);
        return {};
    }
    return sheet;
}

void WritePeriod(IExcelSheet* sheet, DateTime from, DateTime to) {
    std::string text = Cell(sheet, 0, 1);
    const std::string period = ChineseDate(from) + "至" + ChineseDate(to);
    if (size_t at = text.find(kPeriodPlaceholder); at != std::string::npos)
        text.replace(at, std::string(kPeriodPlaceholder).size(), period);
    sheet->SetCellText(0, 1, text);
}

int SaveExport(IExcelService* excel, IErrorInfo& error, const std::string& target) {
    if (excel->SaveToFile(target)) {
        error.SetError(1, "导出成功！");
        return 0;
    }
    error.SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
    return -1;
}

// An export form of the rows: the template made ready, its head written (sheet, first row), then each row
// written into its line (sheet, row, its number from 0, its sheet row), then saved.
template <class R, class Head, class Line>
int ExportForm(IErrorInfo& error, Ref<IExcelService> (*excelService)(), const char* templateName,
               int firstRow, const std::string& fileName, typename R::Items* items, IProgressView* view,
               Head head, Line line) {
    if (!items || items->GetCount() == 0) {
        error.SetError(1, "没有可导出信息。");
        return -1;
    }
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    Ref<IExcelService> excel = excelService();
    const int count = items->GetCount();
    Ref<IExcelSheet> sheet = PrepareExport(excel.get(), error, templateName, fileName, count, firstRow + 1);
    if (!sheet)
        return -1;
    progress->Start(kExportingToExcelText, count, "进度");
    FinishOnExit closer(progress.get());
    head(sheet.get(), R::Row(items, 0).get());
    for (int i = 0; i < count; ++i) {
        progress->SetPosition(i + 1);
        const int at = firstRow + i;
        sheet->SetCellInteger(0, at, i + 1);
        line(sheet.get(), R::Row(items, i).get(), at);
    }
    return SaveExport(excel.get(), error, fileName);
}

Ref<IExcelService> DefaultExcelService() {
    return Ref<IExcelService>(GetDefaultExcelService());
}

}  // namespace

int ImportSYJKBXSheet(IKWO_YKYJ_SYJKBXManager& m, PayeeSource& payees, const std::string& fileName,
                      Ref<IKWO_YKYJ_SYJKBXSummaryItems>& out, IProgressView* view) {
    Ref<IErrorInfo> error = m.GetErrorInfo();
    error->Clear();
    if (!fs::exists(fileName)) {
        error->SetErrorFmt(1, kImportFileMissingPattern, fileName);
        return -1;
    }
    if (!out)
        out = m.NewSummaryItems();
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    Ref<IExcelService> excel = GetExcelService();
    Ref<IExcelSheet> sheet = LoadImportSheet(excel.get(), *error, fileName, "", kSYJKBXImportHeader);
    if (!sheet)
        return -1;
    ImportLog log;
    int accepted = 0;
    const int rowCount = sheet->GetRowCount();
    progress->SetMax(rowCount);
    progress->SetPosition(0);
    progress->Start(kImportingDataText, 100, "进度");
    FinishOnExit closer(progress.get());
    std::unordered_set<std::string> errorPayees;
    std::unordered_map<std::string, std::string> usedCodes;  // code -> NSRID of its first payee
    std::unordered_map<std::string, int> acceptedOf;
    const std::string month = CurrentMonth();
    if (m.Init(month, 0, false) != 0)
        return -1;
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> monthSummaries = m.GetSummaryItems();
    for (int r = 1; r < rowCount; ++r) {
        progress->SetPosition(r);
        const std::string kindName = Trimmed(sheet.get(), 2, r), number = Trimmed(sheet.get(), 3, r);
        Lookup found = FindPayee(payees, kindName, number);
        if (found.failure == 1) {
            log.Entry("", "证照类型[或证照号码]为空，请检查。");
            continue;
        }
        if (found.failure == 2) {
            log.Entry("", "证照类型不符合校验规则，请检查。");
            continue;
        }
        if (found.failure == 3) {
            log.Entry("", IErrorInfo::FormatText("不存在当前纳税人[%s]，请检查。", number));
            continue;
        }
        Ref<INsrItem> payee = found.payee;
        const std::string nsrid = payee->GetNSRID();
        Ref<IKWO_YKYJ_SYJKBXItem> row = m.NewItem();
        row->SetSDYF(month);
        row->SetQSRQ(MonthFirstDay(month));
        row->SetZZRQ(MonthLastDay(month));
        row->SetNsrItem(payee.get());
        if (errorPayees.contains(Key(nsrid)))
            continue;
        const std::string code = Trimmed(sheet.get(), 4, r);
        if (code.empty()) {
            log.Entry("", "税优识别码为空，请检查。");
            continue;
        }
        row->SetSYSBM(code);
        row->SetBDSXRQ(GetBaseFuncs()->StrToDateEx(Cell(sheet.get(), 5, r), DateTime()));
        static constexpr AmountCol<IKWO_YKYJ_SYJKBXItem> kAmounts[] = {
            {8, kDeductedThisPeriodCaption, &IKWO_YKYJ_SYJKBXItem::SetBQKCJE},
            {6, "年度保费", &IKWO_YKYJ_SYJKBXItem::SetNDBF},
            {7, "月度保费", &IKWO_YKYJ_SYJKBXItem::SetYDBF}};
        if (const std::string bad = ReadAmounts(sheet.get(), r, true, kAmounts, row.get()); !bad.empty()) {
            log.Entry("", bad);
            errorPayees.insert(Key(nsrid));
            continue;
        }
        std::string message, field;
        const int check = m.VerifyObject(row.get(), message, true, field);
        if (check == -1) {
            log.Entry("", message);
            errorPayees.insert(Key(nsrid));
            continue;
        }
        if (check == 1)
            log.Entry("", message);
        const std::string who =
            IErrorInfo::FormatText("姓名【%s】证照类型【%s】证照号码【%s】", payee->GetXM(),
                                   KindName(payee->GetZZLX()), payee->GetZZHM());
        auto used = usedCodes.find(Key(code));
        if (used != usedCodes.end()) {
            if (used->second == Key(nsrid))
                continue;
            Ref<INsrItem> first = payees.Find(used->second);
            if (!first)
                continue;
            log.Append("\r\n" +
                       IErrorInfo::FormatText(
                           " 税优识别码【%s】已被姓名【%s】证照类型【%s】证照号码【%s】使用，请勿重复录入",
                           code, first->GetXM(), KindName(first->GetZZLX()), first->GetZZHM()) +
                       "\r\n");
            errorPayees.insert(Key(nsrid));
            continue;
        }
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> target =
            ImportTarget<HealthRecords>(m, out.get(), monthSummaries.get(), nsrid);
        if (!target) {
            log.Append("\r\n" + who + "对应的纳税人未填写商业健康保险费，无需填写商业健康保险附表，请检查。");
            errorPayees.insert(Key(nsrid));
            continue;
        }
        Ref<IKWO_YKYJ_SYJKBXItems> rows = target->GetSYJKBXItems();
        if (rows->GetCount() >= 5) {
            log.Append("\r\n " + who + "对应的纳税人商业健康保险附表最多允许添加5条保单明细，请检查。");
            errorPayees.insert(Key(nsrid));
            continue;
        }
        bool merged = false;
        for (int i = rows->GetCount() - 1; i >= 0; --i) {
            Ref<IKWO_YKYJ_SYJKBXItem> have = rows->GetSYJKBXItem(i);
            if (have->GetSYSBM().empty()) {
                rows->Delete(i);
            } else if (EqualsNoCase(have->GetSYSBM(), code)) {
                have->Assign(row.get());
                merged = true;
                break;
            }
        }
        if (!merged)
            rows->Add(row.get());
        ++accepted;
        ++acceptedOf[Key(nsrid)];
        usedCodes.emplace(Key(code), Key(nsrid));
    }
    for (int i = out->GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = out->GetSummaryItem(i);
        std::string field;
        if (m.VerifyObject(s.get(), field, true) != -1)
            continue;
        Ref<INsrItem> p = s->GetNsrItem();
        out->Delete(i);
        log.Append("\r\n" +
                   IErrorInfo::FormatText("姓名【%s】证照类型【%s】证照号码【%s】", p->GetXM(),
                                          KindName(p->GetZZLX()), p->GetZZHM()) +
                   error->GetErrorMsg());
        accepted -= acceptedOf[Key(p->GetNSRID())];
    }
    const std::string file = log.Finish(rowCount - 1, accepted);
    error->Clear();
    error->SetError(2, file);
    return 0;
}

int ImportSYYLBXSheet(IKWO_YKYJ_SYYLBXManager& m, PayeeSource& payees, const std::string& fileName,
                      Ref<IKWO_YKYJ_SYYLBXSummaryItems>& out, IProgressView* view) {
    Ref<IErrorInfo> error = m.GetErrorInfo();
    error->Clear();
    if (!out)
        out = m.NewSummaryItems();
    out->Clear();
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    if (!fs::exists(fileName)) {
        error->SetErrorFmt(1, kImportFileMissingPattern, fileName);
        return -1;
    }
    Ref<IExcelService> excel(GetDefaultExcelService());
    Ref<IExcelSheet> sheet =
        LoadImportSheet(excel.get(), *error, fileName, "读取导入文件出错。", kSYYLBXImportHeader);
    if (!sheet)
        return -1;
    ImportLog log;
    int accepted = 0;
    const std::string month = CurrentMonth();
    if (m.Init(month, false) != 0)
        return -1;
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> monthSummaries = m.GetSummaryItems();
    std::unordered_set<std::string> errorPayees;
    std::unordered_map<std::string, int> acceptedOf;
    const int rowCount = sheet->GetRowCount();
    progress->SetText(kLoadingDataWaitText);
    progress->SetMax(rowCount);
    progress->SetPosition(0);
    FinishOnExit closer(progress.get());
    for (int r = 1; r < rowCount; ++r) {
        progress->SetPosition(r);
        const std::string label = IErrorInfo::FormatText("行:%d ", r + 1);
        if (sheet->IsRowEmpty(r))
            continue;
        const std::string name = Trimmed(sheet.get(), 1, r), kindName = Trimmed(sheet.get(), 2, r),
                          number = Trimmed(sheet.get(), 3, r);
        const std::string tag = "【" + name + ":" + number + "】";
        if (number.empty()) {
            log.Entry(label, "【证照号码】为空，无法导入。");
            continue;
        }
        if (kindName.empty()) {
            log.Entry(label, tag + "【证照类型】为空，无法导入。");
            continue;
        }
        Lookup found = FindPayee(payees, kindName, number);
        if (found.failure == 2) {
            log.Entry(label, tag + "证照类型不符合校验规则，请检查。");
            continue;
        }
        if (!found.payee) {
            log.Entry(label, tag + "在系统中不存在，无法导入");
            continue;
        }
        Ref<INsrItem> payee = found.payee;
        if (payee->IsAbnormal()) {
            log.Entry(label, tag + "为【非正常】状态，无法导入");
            continue;
        }
        const std::string nsrid = payee->GetNSRID();
        Ref<IKWO_YKYJ_SYYLBXItem> row = m.NewItem();
        row->SetSDYF(month);
        row->SetNsrItem(payee.get());
        if (errorPayees.contains(Key(nsrid)))
            continue;
        struct TextCol {
            int col;
            const char* missing;
            void (IKWO_YKYJ_SYYLBXItem::*set)(const std::string&);
        };
        const TextCol texts[] = {
            {4, "【税延养老账号编号】为空，无法导入。", &IKWO_YKYJ_SYYLBXItem::SetSYYLZHBH},
            {5, "【申报扣除月份起】为空，无法导入。", &IKWO_YKYJ_SYYLBXItem::SetSBKCYF_Q},
            {6, "【申报扣除月份止】为空，无法导入。", &IKWO_YKYJ_SYYLBXItem::SetSBKCYF_Z},
            {7, "【报税校验码】为空，无法导入。", &IKWO_YKYJ_SYYLBXItem::SetBSJYM}};
        bool textsOk = true;
        for (const TextCol& t : texts) {
            const std::string value = Trimmed(sheet.get(), t.col, r);
            if (value.empty()) {
                log.Entry(label, tag + t.missing);
                textsOk = false;
                break;
            }
            (row.get()->*t.set)(value);
        }
        if (!textsOk)
            continue;
        if (!IsInt32(row->GetBSJYM())) {
            log.Entry(label, tag + "【报税校验码】必须都为数字，无法导入。");
            continue;
        }
        static constexpr AmountCol<IKWO_YKYJ_SYYLBXItem> kAmounts[] = {
            {10, kDeductedThisPeriodCaption, &IKWO_YKYJ_SYYLBXItem::SetBQKCJE},
            {8, "年度保费", &IKWO_YKYJ_SYYLBXItem::SetNDBF},
            {9, "月度保费", &IKWO_YKYJ_SYYLBXItem::SetYDBF}};
        if (const std::string bad = ReadAmounts(sheet.get(), r, false, kAmounts, row.get()); !bad.empty()) {
            log.Entry(label, tag + bad);
            continue;
        }
        std::string field, message;
        if (row->Verify(field, message, 0) == -1) {
            log.Entry(label, tag + message);
            continue;
        }
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> target =
            ImportTarget<PensionRecords>(m, out.get(), monthSummaries.get(), nsrid);
        if (!target) {
            log.Append("\r\n" + label + IErrorInfo::FormatText("【%s:%s】", name, number) +
                       "对应的纳税人未填写税延养老保险费，无需填写税延养老保险附表，请检查。\r\n");
            errorPayees.insert(Key(nsrid));
            continue;
        }
        Ref<IKWO_YKYJ_SYYLBXItems> rows = target->GetSYYLBXItems();
        const std::string key = Key(row->GetSYYLZHBH() + row->GetBSJYM());
        bool merged = false;
        for (int i = 0; i < rows->GetCount();) {
            Ref<IKWO_YKYJ_SYYLBXItem> have = rows->GetSYYLBXItem(i);
            const std::string haveKey = Key(have->GetSYYLZHBH() + have->GetBSJYM());
            if (haveKey.empty()) {
                rows->Delete(i);
                continue;
            }
            if (haveKey == key) {
                have->Assign(row.get());
                merged = true;
                break;
            }
            ++i;
        }
        if (!merged && rows->GetCount() > 4) {
            log.Append("\r\n" + label + IErrorInfo::FormatText(" 【%s:%s】", name, number) +
                       "对应的纳税人税延养老保险附表最多允许添加5条保单明细，请检查。\r\n");
            errorPayees.insert(Key(nsrid));
            continue;
        }
        if (!merged)
            rows->Add(row.get());
        ++accepted;
        ++acceptedOf[Key(nsrid)];
    }
    progress->SetText(kCheckingDataWaitText);
    for (int i = out->GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> s = out->GetSummaryItem(i);
        std::string field;
        const int check = m.VerifyObject(s.get(), field, "False");
        if (check == 0)
            continue;
        Ref<INsrItem> p = s->GetNsrItem();
        if (check == -1) {
            out->Delete(i);
            accepted -= acceptedOf[Key(p->GetNSRID())];
        }
        const std::string message = error->GetErrorMsg();
        log.Append("\r\n" +
                   (message.find(p->GetZZHM()) == std::string::npos
                        ? IErrorInfo::FormatText("【%s:%s】", p->GetXM(), p->GetZZHM())
                        : std::string()) +
                   message + "\r\n");
    }
    const std::string file = log.Finish(rowCount - 1, accepted);
    error->Clear();
    error->SetError(2, file);
    return 0;
}

int ExportSYJKBXSheet(IErrorInfo& error, const std::string& fileName, IKWO_YKYJ_SYJKBXItems* items,
                      IProgressView* view) {
    auto head = [](IExcelSheet* sheet, IKWO_YKYJ_SYJKBXItem* first) {
        WritePeriod(sheet, first->GetQSRQ(), first->GetZZRQ());
        if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
            sheet->SetCellText(2, 3, agent->GetKJYWRMC());
            sheet->SetCellText(6, 3, agent->GetSWDJZH());
        }
    };
    auto line = [](IExcelSheet* sheet, IKWO_YKYJ_SYJKBXItem* row, int at) {
        sheet->SetCellText(1, at, row->GetXM());
        sheet->SetCellText(2, at, KindName(row->GetZZLX()));
        sheet->SetCellText(3, at, row->GetZZHM());
        sheet->SetCellText(4, at, row->GetSYSBM());
        sheet->SetCellText(5, at,
                           row->GetBDSXRQ().IsEmptyDate() ? std::string() : row->GetBDSXRQ().DateText());
        sheet->SetCellAmount(6, at, row->GetNDBF());
        sheet->SetCellAmount(7, at, row->GetYDBF());
        sheet->SetCellAmount(8, at, row->GetBQKCJE());
    };
    return ExportForm<HealthRecords>(error, &GetExcelService, kSYJKBXExportTemplate, kSYJKBXFirstDataRow,
                                     fileName, items, view, head, line);
}

int ExportSYYLBXSheet(IErrorInfo& error, const std::string& fileName, IKWO_YKYJ_SYYLBXItems* items,
                      IProgressView* view) {
    auto head = [](IExcelSheet* sheet, IKWO_YKYJ_SYYLBXItem* first) {
        const std::string month = first->GetSDYF();
        WritePeriod(sheet, MonthFirstDay(month), MonthLastDay(month));
        if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
            sheet->SetCellText(3, 4, agent->GetKJYWRMC());
            sheet->SetCellText(7, 4, agent->GetKJYWRBM());
        }
    };
    auto line = [](IExcelSheet* sheet, IKWO_YKYJ_SYYLBXItem* row, int at) {
        const std::string from = row->GetSBKCYF_Q();
        sheet->SetCellText(1, at, row->GetXM());
        sheet->SetCellText(2, at, KindName(row->GetZZLX()));
        sheet->SetCellText(3, at, row->GetZZHM());
        sheet->SetCellText(4, at, row->GetSYYLZHBH());
        sheet->SetCellText(5, at,
                           from.size() == 6 ? from.substr(0, 4) + "年" + from.substr(4, 2) + "月" : from);
        sheet->SetCellText(6, at, row->GetBSJYM());
        sheet->SetCellAmount(7, at, row->GetNDBF());
        sheet->SetCellAmount(8, at, row->GetYDBF());
        sheet->SetCellAmount(9, at, row->GetBQKCJE());
    };
    return ExportForm<PensionRecords>(error, &DefaultExcelService, kSYYLBXExportTemplate, kSYYLBXFirstDataRow,
                                      fileName, items, view, head, line);
}

}  // namespace kwo
