#include "classified/service/ScheduleMonth.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

TFLSDScheduleMonth::TFLSDScheduleMonth(const char* className)
    : className_(className), error_(NewErrorInfo()) {}

bool TFLSDScheduleMonth::Begin(const std::string& sdyf, const std::string& flag) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const int id = agent ? agent->GetKJYWRID() : 0;
    if (flag != "FORCEUPDATE" && inited_ && sdyf == month_ && id == agent_)
        return false;
    inited_ = false;
    agent_ = id;
    month_ = sdyf;
    error_->Clear();
    return true;
}

int TFLSDScheduleMonth::InitMonth(const std::string& sdyf, const std::string& flag,
                                  const std::function<void()>& clear, const std::function<bool()>& load) {
    TraceScope trace(std::string(className_) + ".Init");
    try {
        if (!Begin(sdyf, flag))
            return 0;
        clear();
        if (!load())
            return -1;
        inited_ = true;
        return 0;
    } catch (const std::exception& e) {
        return Fail("Init", e);
    }
}

int TFLSDScheduleMonth::Fail(const char* operation, const std::exception& e) {
    const std::string text = std::string("[") + className_ + "." + operation + "]" + e.what();
    TraceError(text);
    error_->SetError(1000001, text);
    return -1;
}

Ref<IDBQuery> TFLSDScheduleMonth::OpenMonth(const char* sql, int code, const char* failure) {
    Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
    q->SetSQL(sql);
    q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent_);
    q->GetParams()->ParamByName("SDYF")->SetAsString(month_);
    if (!q->Open()) {
        TraceSQLError(q->GetSQL(), q->GetLastErrorText());
        error_->SetError(code, failure);
        return {};
    }
    return q;
}

}  // namespace kwo
