#include "outside/brisden/SBInfo.h"

#include <QDate>

#include "outside/tessera/BoundStatements.h"

namespace kwo {

std::string MakeWYSBH(const std::string& kind, const std::string& agentCode, const std::string& month) {
    std::string head = kind.substr(0, 6);
    head.resize(6, '0');
    return head + "_" + agentCode + "_" + month;
}

}  // namespace kwo

namespace kwo::brisden {

namespace {

// The agent's setting that keeps the desk's month.
constexpr const char* kMonthSetting = "DKDJ_SDYF";
// The old rules cover income months up to this one.
constexpr const char* kLastOldMonth = "201812";
constexpr const char* kColumns = "KJYWRID, WYSBH, SBZL, SDYF, SBZT, CLZT, FKZT, SBRQ, YNSE, JKBZ, YHPZH, MXS";

}  // namespace

bool IsMonthText(const std::string& month) {
    if (month.size() != 6 || month.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int m = std::stoi(month.substr(4));
    return m >= 1 && m <= 12;
}

std::string MonthBefore(const std::string& month) {
    QDate d = QDate::fromString(QString::fromStdString(month), "yyyyMM").addMonths(-1);
    return d.toString("yyyyMM").toStdString();
}

TOldDeclare ReadDeclare(IDBQuery& q) {
    Ref<IDBFields> f = q.GetFields();
    TOldDeclare d;
    d.kjywrid = f->FieldByName("KJYWRID")->AsInteger();
    d.wysbh = f->FieldByName("WYSBH")->AsString();
    d.kind = f->FieldByName("SBZL")->AsString();
    d.sdyf = f->FieldByName("SDYF")->AsString();
    d.sendState = f->FieldByName("SBZT")->AsInteger();
    d.processState = f->FieldByName("CLZT")->AsInteger();
    d.thirdState = f->FieldByName("FKZT")->AsInteger();
    d.declareTime = f->FieldByName("SBRQ")->AsString();
    d.tax = f->FieldByName("YNSE")->AsCurrency();
    d.paid = f->FieldByName("JKBZ")->AsInteger() != 0;
    d.voucher = f->FieldByName("YHPZH")->AsString();
    d.detailCount = f->FieldByName("MXS")->AsInteger();
    return d;
}

bool LoadDeclares(IDBMechanism& db, int agent, const char* orderBy, std::vector<TOldDeclare>& out,
                  std::string& error) {
    out.clear();
    if (!db.TableExists("SBZB"))
        return true;  // a database before the old declarations joined the schema holds none
    Ref<IDBQuery> q = OpenBound(
        db, std::string("SELECT ") + kColumns + " FROM SBZB WHERE KJYWRID = :KJYWRID ORDER BY " + orderBy,
        {{"KJYWRID", std::to_string(agent)}}, error);
    if (!q)
        return false;
    for (; !q->IsEof(); q->Next())
        out.push_back(ReadDeclare(*q));
    return true;
}

int TSBInfo::Fail(std::string text) {
    error_ = std::move(text);
    return -1;
}

int TSBInfo::Load() {
    std::lock_guard lock(mutex_);
    TContext c;
    if (!Context(c, error_))
        return -1;
    std::vector<TOldDeclare> declares;
    if (!LoadDeclares(*c.db, c.agent, "SDYF, SBZL", declares, error_))
        return -1;
    std::string month;
    if (c.db->TableExists("USERPZB")) {
        Ref<IDBQuery> q = OpenBound(*c.db, "SELECT PZVALUE FROM USERPZB WHERE KJYWRID = :ID AND PZMC = :PZMC",
                                    {{"ID", std::to_string(c.agent)}, {"PZMC", kMonthSetting}}, error_);
        if (q && !q->IsEof())
            month = q->GetFields()->GetField(0)->AsString();
    }
    if (!IsMonthText(month) || month > kLastOldMonth)
        month = std::min<std::string>(MonthBefore(GetReferenceMonth()), kLastOldMonth);
    declares_ = std::move(declares);
    sdyf_ = month;
    agent_ = c.agent;
    loaded_ = true;
    return 0;
}

std::string TSBInfo::GetSDYF() {
    std::lock_guard lock(mutex_);
    if (!loaded_)
        Load();
    return sdyf_;
}

int TSBInfo::SetSDYF(const std::string& month) {
    std::lock_guard lock(mutex_);
    if (!IsMonthText(month))
        return Fail(InvalidIncomeMonthText(month));
    TContext c;
    if (!Context(c, error_))
        return -1;
    if (c.db->TableExists("USERPZB")) {
        std::string error;
        if (!ExecBound(*c.db,
                       "INSERT OR REPLACE INTO USERPZB (KJYWRID, PZMC, PZMS, PZLX, PZVALUE) "
                       "VALUES (:ID, :PZMC, '当前所得月份', 'DKDJ', :V)",
                       {{"ID", std::to_string(c.agent)}, {"PZMC", kMonthSetting}, {"V", month}}, error))
            return Fail(error);
    }
    sdyf_ = month;
    return 0;
}

std::string TSBInfo::GetReferenceMonth() {
    std::string today = today_.empty() ? QDate::currentDate().toString("yyyyMM").toStdString() : today_;
    return std::min<std::string>(today, "201901");
}

std::vector<TOldDeclare> TSBInfo::GetDeclareInfos() {
    std::lock_guard lock(mutex_);
    if (!loaded_)
        Load();
    return declares_;
}

int TSBInfo::GetCount() {
    return static_cast<int>(GetDeclareInfos().size());
}

std::optional<TOldDeclare> TSBInfo::FindDeclare(const std::string& kind, const std::string& month) {
    for (const TOldDeclare& d : GetDeclareInfos())
        if (d.kind == kind && d.sdyf == month)
            return d;
    return std::nullopt;
}

std::optional<TOldDeclare> TSBInfo::GetCurrentDeclare() {
    return FindDeclare(kSBZL_Withholding, GetSDYF());
}

int TSBInfo::CreateMonth(const std::string& month, const std::string& kind, int /*type*/) {
    std::lock_guard lock(mutex_);
    if (!IsMonthText(month) || month > kLastOldMonth)
        return Fail("所得月份[" + month + "]不属于旧版申报的所属期。");
    if (kind.size() != 6)
        return Fail("申报种类[" + kind + "]无效。");
    if (FindDeclare(kind, month))
        return 1;
    TContext c;
    if (!Context(c, error_))
        return -1;
    TOldDeclare d;
    d.kjywrid = c.agent;
    d.kind = kind;
    d.sdyf = month;
    d.wysbh = MakeWYSBH(kind, c.agentCode, month);
    return SaveDeclare(d);
}

int TSBInfo::SaveDeclare(const TOldDeclare& d) {
    std::lock_guard lock(mutex_);
    TContext c;
    if (!Context(c, error_))
        return -1;
    if (d.wysbh.empty() || !IsMonthText(d.sdyf))
        return Fail("申报记录缺少申报序号或所得月份。");
    std::string error;
    if (!ExecBound(*c.db,
                   std::string("INSERT OR REPLACE INTO SBZB (") + kColumns +
                       ") VALUES (:ID, :WYSBH, :SBZL, :SDYF, :SBZT, :CLZT, :FKZT, :SBRQ, :YNSE, :JKBZ, "
                       ":YHPZH, :MXS)",
                   {{"ID", std::to_string(c.agent)},
                    {"WYSBH", d.wysbh},
                    {"SBZL", d.kind},
                    {"SDYF", d.sdyf},
                    {"SBZT", std::to_string(d.sendState)},
                    {"CLZT", std::to_string(d.processState)},
                    {"FKZT", std::to_string(d.thirdState)},
                    {"SBRQ", d.declareTime},
                    {"YNSE", d.tax.Format(4)},
                    {"JKBZ", d.paid ? "1" : "0"},
                    {"YHPZH", d.voucher},
                    {"MXS", std::to_string(d.detailCount)}},
                   error))
        return Fail("保存申报记录失败：" + error);
    loaded_ = false;  // read again on next use, in the table's order
    return 0;
}

std::string TSBInfo::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace kwo::brisden
