#include "withholding/calc/insurance/InsuranceContext.h"

#include <stdexcept>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/items/CategoryManager.h"

namespace kwo::insurance {

namespace {

CacheCell<ITaxNsrManager> g_nsrManager;

void Bind(IDBParamList* params, const std::vector<SqlBinding>& values) {
    for (const auto& [name, value] : values) {
        Ref<IDBParam> p = params ? params->ParamByName(name) : Ref<IDBParam>();
        if (!p)
            throw std::logic_error(std::string("no parameter :") + name);
        if (const int* i = std::get_if<int>(&value))
            p->SetAsInteger(*i);
        else if (const Amount* a = std::get_if<Amount>(&value))
            p->SetAsCurrency(a->Round(2));
        else
            p->SetAsString(std::get<std::string>(value));
    }
}

}  // namespace

int CurrentAgentId() noexcept {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

std::string CurrentMonth() noexcept {
    try {
        Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        return declare ? declare->GetSDYF() : std::string();
    } catch (const std::exception& e) {
        TraceError(std::string("[Insurance.CurrentMonth]") + e.what());
    } catch (...) {
    }
    return {};
}

DateTime MonthFirstDay(const std::string& month) {
    return GetBaseFuncs()->MonthFirstDay(month);
}

DateTime MonthLastDay(const std::string& month) {
    return GetBaseFuncs()->MonthLastDay(month);
}

std::string YearBefore(const std::string& month) {
    const DateTime first = MonthFirstDay(month);
    return first.IsZero() ? std::string() : first.AddMonths(-12).MonthText();
}

std::string KindName(const std::string& zzlx) {
    const std::string name = GetZZLXCodeDict()->GetNameByCode(zzlx);
    return name.empty() ? zzlx : name;
}

std::string KindCode(const std::string& name) {
    return GetZZLXCodeDict()->GetCodeByName(name);
}

Ref<INsrItems> PayeeSource::Payees() {
    if (!manager_)
        manager_ = Ref<ITaxNsrManager>(GetCachedService(g_nsrManager.service, kPayeeManagerUnavailableText));
    Ref<INsrItems> all = manager_->GetAllNsrItems();
    if (!all)
        throw std::runtime_error("获取纳税人列表失败。");
    return all;
}

Ref<INsrItem> PayeeSource::Find(const std::string& nsrid) {
    Ref<INsrItems> all = Payees();
    return all->GetNsrItem(all->IndexOfNSRID(nsrid));
}

Ref<IDBMechanism> Database() {
    Ref<IDBMechanism> db = GetDBMechanism();
    if (!db)
        throw std::runtime_error(kDatabaseUnavailableText);
    return db;
}

Ref<IDBQuery> OpenQuery(const std::string& sql, std::initializer_list<SqlBinding> values,
                        std::string& error) {
    return OpenQuery(sql, std::vector<SqlBinding>(values), error);
}

Ref<IDBQuery> OpenQuery(const std::string& sql, const std::vector<SqlBinding>& values, std::string& error) {
    Ref<IDBQuery> q = Database()->NewQuery();
    q->SetSQL(sql);
    Bind(q->GetParams().get(), values);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        TraceSQLError(sql, error);
        return {};
    }
    return q;
}

bool Execute(const std::string& sql, std::initializer_list<SqlBinding> values, std::string& error) {
    return Execute(sql, std::vector<SqlBinding>(values), error);
}

bool Execute(const std::string& sql, const std::vector<SqlBinding>& values, std::string& error) {
    Ref<IDBCommand> c = Database()->NewCommand();
    c->SetSQL(sql);
    Bind(c->GetParams().get(), values);
    if (!c->Execute()) {
        error = c->GetLastErrorText();
        TraceSQLError(sql, error);
        return false;
    }
    return true;
}

Transaction::Transaction(IDBMechanism* db) : db_(db) {
    open_ = db_->BeginTrans();
    if (!open_)
        throw std::runtime_error(kTransactionFailureText + db_->GetLastErrorText());
}

Transaction::~Transaction() {
    Rollback();
}

bool Transaction::Commit() {
    if (!open_)
        return false;
    open_ = false;
    return db_->CommitTrans();
}

void Transaction::Rollback() {
    if (open_) {
        open_ = false;
        db_->RollbackTrans();
    }
}

std::string WriteReportFile(const std::string& text) {
    const std::string file = GetBaseFuncs()->GetTempFileName(".~tmp");
    if (file.empty())
        throw std::runtime_error("创建临时文件失败。");
    SaveStringToFile(Utf8ToGbk(text).value_or(text), file);
    return file;
}

std::string PlainNumber(Amount value) {
    std::string text = value.Format(4);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string ChineseDate(DateTime value) {
    return value.Format("yyyy年MM月dd日");
}

}  // namespace kwo::insurance
