#include "declaring/PagedQuery.h"

#include "declaring/DocumentContext.h"
#include "framework/module/Trace.h"

namespace kwo {

TPagedQuery::TPagedQuery(IDBMechanism* db, TPagedStatement statement, int kjywrid, std::string sdyf,
                         std::string operation)
    : db_(db),
      statement_(std::move(statement)),
      kjywrid_(kjywrid),
      sdyf_(std::move(sdyf)),
      operation_(std::move(operation)) {}

std::string TPagedQuery::KeyList(const char* prefix) const {
    std::string list;
    for (const std::string& key : statement_.keys)
        list += (list.empty() ? "" : ", ") + std::string(prefix) + key;
    return list;
}

// "(:L0, :L1)" for the lower bound "L", "(:U0, :U1)" for the upper one.
std::string TPagedQuery::Bound(const char* name) const {
    std::string list;
    for (size_t i = 0; i < statement_.keys.size(); ++i)
        list += (i ? ", :" : ":") + std::string(name) + std::to_string(i);
    return "(" + list + ")";
}

Ref<IDBQuery> TPagedQuery::Run(const std::string& sql, const std::vector<KeyValue>* lower,
                               const std::vector<KeyValue>* upper) {
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL(sql);
    Ref<IDBParamList> params = q->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
    params->ParamByName("SDYF")->SetAsString(sdyf_);
    // The boundary statement names only the parameters of the main table's conditions.
    for (const auto& [name, value] : statement_.texts)
        if (Ref<IDBParam> p = params->ParamByName(name))
            p->SetAsString(value);
    auto bind = [&](const std::vector<KeyValue>* values, const char* name) {
        if (!values)
            return;
        for (size_t i = 0; i < values->size(); ++i) {
            Ref<IDBParam> p = params->ParamByName(name + std::to_string(i));
            const KeyValue& v = (*values)[i];
            if (v.kind == 1)
                p->SetAsInt64(v.integer);
            else if (v.kind == 2)
                p->SetAsFloat(v.real);
            else
                p->SetAsString(v.text);
        }
    };
    bind(lower, "L");
    bind(upper, "U");
    if (!q->Open()) {
        TraceError(operation_ + " 执行SQL【" + sql + "】异常，原因：" + q->GetLastErrorText() + "。");
        throw DocumentFailure(1, kDatabaseFailureText);
    }
    return q;
}

bool TPagedQuery::Next(Ref<IDBQuery>& page) {
    if (done_)
        return false;
    const std::string lowerCondition =
        started_ ? " AND (" + KeyList("A.") + ") > " + Bound("L") : std::string();
    const std::vector<KeyValue>* lower = started_ ? &lower_ : nullptr;
    started_ = true;

    // The last key of this page, or none when the rest fits into it.
    Ref<IDBQuery> boundary =
        Run("SELECT " + KeyList("A.") + " FROM " + statement_.table +
                (statement_.byRowid ? " A NOT INDEXED" : " A") +
                " WHERE A.KJYWRID = :KJYWRID AND A.SDYF = :SDYF" + statement_.filter + lowerCondition +
                " ORDER BY " + KeyList("A.") + " LIMIT 1 OFFSET " + std::to_string(kDocumentPageSize - 1),
            lower, nullptr);
    std::vector<KeyValue> upper;
    if (!boundary->IsEof()) {
        Ref<IDBFields> fields = boundary->GetFields();
        for (int i = 0; i < fields->GetCount(); ++i) {
            Ref<IDBValue> v = fields->GetField(i);
            KeyValue key;
            switch (v->GetDataType()) {
                case fdtSmallInt:
                case fdtInteger:
                case fdtInteger64:
                case fdtAutoInc:
                    key.kind = 1;
                    key.integer = v->AsInt64();
                    break;
                case fdtFloat:
                case fdtCurrency:
                    key.kind = 2;
                    key.real = v->AsFloat();
                    break;
                default:
                    key.text = v->AsString();
            }
            upper.push_back(std::move(key));
        }
    } else {
        done_ = true;
    }

    const std::string upperCondition =
        done_ ? std::string() : " AND (" + KeyList("A.") + ") <= " + Bound("U");
    const std::string sql = statement_.select + statement_.filter + lowerCondition + upperCondition +
                            (statement_.perKey ? " GROUP BY " + KeyList("A.") : std::string()) +
                            " ORDER BY " + KeyList("A.") + statement_.tieBreak;
    TraceSQL(sql);
    page = Run(sql, lower, done_ ? nullptr : &upper);
    lower_ = std::move(upper);
    return true;
}

}  // namespace kwo
