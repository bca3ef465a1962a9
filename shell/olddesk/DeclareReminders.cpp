#include "shell/olddesk/DeclareReminders.h"

#include <exception>

#include "framework/core/DateTime.h"
#include "framework/module/Trace.h"

namespace kwo::olddesk {

namespace {

// An open query of the statement with the agent id bound as an integer and the texts as texts.
Ref<IDBQuery> Open(const TReminderContext& c, const std::string& sql,
                   const std::vector<std::pair<const char*, std::string>>& texts) {
    Ref<IDBQuery> q = c.db->NewQuery();
    q->SetSQL(sql);
    Ref<IDBParamList> params = q->GetParams();
    if (Ref<IDBParam> id = params->ParamByName("ID"))
        id->SetAsInteger(c.agentId);
    for (const auto& [name, value] : texts)
        if (Ref<IDBParam> p = params->ParamByName(name))
            p->SetAsString(value);
    if (!q->Open()) {
        TraceSQLError(sql, q->GetLastErrorText());
        return {};
    }
    return q;
}

// "201812" shown as "2018年12月".
std::string MonthCaption(const std::string& month) {
    return month.size() == 6 ? month.substr(0, 4) + "年" + month.substr(4, 2) + "月" : month;
}

bool VoucherPrinted(const TReminderContext& c, const std::string& wysbh) {
    Ref<IDBQuery> q =
        Open(c, "SELECT DYCS FROM YHDJKPZXXB WHERE KJYWRID = :ID AND WYSBH = :WYSBH", {{"WYSBH", wysbh}});
    return q && !q->IsEof() && q->GetFields()->GetField(0)->AsInteger() > 0;
}

}  // namespace

TIncomeData HasIncomeData(const TReminderContext& c, const std::string& month) {
    TIncomeData data;
    if (Ref<IDBQuery> q =
            Open(c, "SELECT 1 FROM XSGZRSDB WHERE KJYWRID = :ID AND SDYF = :SDYF LIMIT 1", {{"SDYF", month}}))
        data.stock = !q->IsEof();
    // Wage income is looked at beside restricted stock: either may wait for its declaration.
    for (const std::string& table : c.itemTables) {
        Ref<IDBQuery> q = Open(
            c, "SELECT COUNT(*) FROM " + table + " WHERE KJYWRID = :ID AND SDYF = :SDYF AND SDXM IS NOT NULL",
            {{"SDYF", month}});
        if (!q)
            break;
        if (!q->IsEof() && q->GetFields()->GetField(0)->AsInteger() > 0) {
            data.income = true;
            break;
        }
    }
    return data;
}

bool IsDeclared(const TReminderContext& c, const std::string& month, const TIncomeData& data) {
    auto taken = [&](const char* kind) {
        std::optional<TRemindDeclaration> d = c.findDeclaration(kind, month);
        return d && d->processState == 3;
    };
    return (!data.income || taken("SB0603")) && (!data.stock || taken("SB0636"));
}

bool IsPaid(const TReminderContext& c, const std::string& month) {
    for (const char* kind : {"SB0603", "SB0636", "SB0611"}) {
        std::optional<TRemindDeclaration> d = c.findDeclaration(kind, month);
        if (!d)
            continue;
        const bool paid = d->thirdState == 1 || d->thirdState == 3 || VoucherPrinted(c, d->wysbh);
        if (!paid)
            return false;
    }
    return true;
}

bool ReminderShown(const TReminderContext& c, const std::string& month, const std::string& code) {
    Ref<IDBQuery> q =
        Open(c, "SELECT YWTXZ FROM YWTX WHERE KJYWRID = :ID AND SDYF = :SDYF AND YWTXM = :YWTXM",
             {{"SDYF", month}, {"YWTXM", code}});
    return q && !q->IsEof() && q->GetFields()->GetField(0)->AsString() == "1";
}

bool RecordReminder(const TReminderContext& c, const std::string& month, const std::string& code) {
    const std::string sql =
        "INSERT OR REPLACE INTO YWTX (KJYWRID, SDYF, YWTXM, YWTXZ, GXSJ) VALUES (:ID, :SDYF, :YWTXM, '1', "
        ":GXSJ)";
    Ref<IDBCommand> cmd = c.db->NewCommand();
    cmd->SetSQL(sql);
    Ref<IDBParamList> params = cmd->GetParams();
    params->ParamByName("ID")->SetAsInteger(c.agentId);
    params->ParamByName("SDYF")->SetAsString(month);
    params->ParamByName("YWTXM")->SetAsString(code);
    params->ParamByName("GXSJ")->SetAsString(DateTime::Now().DateTimeText());
    if (!cmd->Execute()) {
        TraceSQLError(sql, cmd->GetLastErrorText());
        return false;
    }
    return true;
}

void ShowWSBCGWJKCGTX(const TReminderContext& c, const std::string& month) {
    TraceScope trace("TDKDJManager.ShowWSBCGWJKCGTX");
    try {
        const TIncomeData data = HasIncomeData(c, month);
        if (!data.income && !data.stock)
            return;
        if (IsDeclared(c, month, data)) {
            if (!IsPaid(c, month) && !ReminderShown(c, month, kRemindNotPaid)) {
                c.ui->ShowInfo("系统检测到" + MonthCaption(month) +
                               "份存在需缴款的申报数据，请确认！如已缴款请忽略该提示。");
                RecordReminder(c, month, kRemindNotPaid);
            }
        } else if (!ReminderShown(c, month, kRemindNotDeclared)) {
            c.ui->ShowInfo(
                "系统检测到" + MonthCaption(month) +
                "份存在已填写但未申报成功的收入数据，请确认！如无需申报或已申报成功，请忽略该提示!");
            RecordReminder(c, month, kRemindNotDeclared);
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::olddesk
