#include "payees/manager/NsrStore.h"

#include <algorithm>

namespace kwo {

namespace {

constexpr int kLoadChunk = 5000;

bool IsKeyField(int i) {
    const auto f = static_cast<NsrField>(i);
    return f == NsrField::KJYWRID || f == NsrField::NSRID;
}

std::string ColumnList(NsrTable table, const char* prefix, bool skipKeys) {
    std::string out;
    for (int i = 0; i < kNsrFieldCount; ++i) {
        const auto& d = kNsrFields[i];
        if (d.table != table)
            continue;
        if (skipKeys && IsKeyField(i))
            continue;
        if (!out.empty())
            out += ", ";
        out += prefix;
        out += d.name;
    }
    return out;
}

// ":F<i>" for each field of the table, in field order.
std::string ParamList(NsrTable table) {
    std::string out;
    for (int i = 0; i < kNsrFieldCount; ++i) {
        if (kNsrFields[i].table != table)
            continue;
        if (!out.empty())
            out += ", ";
        out += ":F" + std::to_string(i);
    }
    return out;
}

void ReadValue(TNsrItem& item, int field, IDBValue& v) {
    switch (kNsrFields[field].kind) {
        case NsrKind::TEXT:
            item.StoreValue(field, v.AsString());
            break;
        case NsrKind::INT:
            item.StoreValue(field, int64_t{v.AsInteger()});
            break;
        case NsrKind::MONEY:
            item.StoreValue(field, v.AsCurrency());
            break;
        case NsrKind::DATE:
        case NsrKind::STAMP: {
            const DateTime d = v.IsNull() ? DateTime::NoDate() : v.AsDateTime();
            item.StoreValue(field, d.IsZero() ? DateTime::NoDate() : d);
            break;
        }
    }
}

// The field tables' statements, made once: the field list is fixed while the program runs.
const std::string& InsertMainSql() {
    static const std::string sql = "INSERT INTO NSRJCXXZB (" + ColumnList(NsrTable::ZB, "", false) +
                                   ", RZSGCYLX) VALUES (" + ParamList(NsrTable::ZB) + ", :RZSGCYLX)";
    return sql;
}

const std::string& InsertSideSql() {
    static const std::string sql = "INSERT OR REPLACE INTO NSRJCXXFB (KJYWRID, NSRID, " +
                                   ColumnList(NsrTable::FB, "", false) + ") VALUES (:KJYWRID, :NSRID, " +
                                   ParamList(NsrTable::FB) + ")";
    return sql;
}

const std::string& UpdateMainSql() {
    static const std::string sql = [] {
        std::string set;
        for (int i = 0; i < kNsrFieldCount; ++i) {
            if (kNsrFields[i].table != NsrTable::ZB || IsKeyField(i))
                continue;
            set += std::string(set.empty() ? "" : ", ") + kNsrFields[i].name + " = :F" + std::to_string(i);
        }
        return "UPDATE NSRJCXXZB SET " + set +
               ", RZSGCYLX = :RZSGCYLX WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID";
    }();
    return sql;
}

// "yyyyMM" of the month before.
std::string MonthBefore(const std::string& month) {
    auto first = DateTime::FromParts(std::stoi(month.substr(0, 4)), std::stoi(month.substr(4, 2)), 1);
    return first ? first->AddMonths(-1).MonthText() : month;
}

}  // namespace

NsrStore::NsrStore(Ref<IDBMechanism> db, int kjywrid) : db_(std::move(db)), kjywrid_(kjywrid) {}

Ref<IDBCommand>& NsrStore::Command(Ref<IDBCommand>& cell, const std::string& sql) {
    if (!cell) {
        cell = db_->NewCommand();
        cell->SetSQL(sql);
    }
    return cell;
}

bool NsrStore::Run(IDBCommand& cmd, std::string& error) {
    if (cmd.Execute())
        return true;
    error = cmd.GetLastErrorText();
    return false;
}

NsrMonthStateData NsrStore::StateOf(TNsrItem& item) {
    NsrMonthStateData s;
    s.nsrzt = static_cast<int>(item.Number(NsrField::NSRZT));
    s.sfgy = static_cast<int>(item.Number(NsrField::SFGY));
    s.sfcjlsgl = item.GetReliefFlag() ? 1 : 0;
    s.sfgd = item.Number(NsrField::SFGD) != 0 ? 1 : 0;
    return s;
}

bool NsrStore::Load(TNsrItems& items, IProgressView* view, std::string& error) {
    const std::string zb = ColumnList(NsrTable::ZB, "z.", false);
    const std::string fb = ColumnList(NsrTable::FB, "f.", false);
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL("SELECT z.rowid, " + zb + ", " + fb +
              " FROM NSRJCXXZB z LEFT JOIN NSRJCXXFB f ON f.KJYWRID = z.KJYWRID AND f.NSRID = z.NSRID"
              // "+" keeps the agent's index out: each chunk is a range of the table's own order.
              " WHERE +z.KJYWRID = :KJYWRID AND z.rowid > :LASTROW ORDER BY z.rowid LIMIT " +
              std::to_string(kLoadChunk));
    // Result columns in field order: the main table's fields, then the secondary table's.
    std::vector<int> fieldOfColumn;
    for (NsrTable table : {NsrTable::ZB, NsrTable::FB})
        for (int i = 0; i < kNsrFieldCount; ++i)
            if (kNsrFields[i].table == table)
                fieldOfColumn.push_back(i);

    int64_t lastRow = 0;
    for (;;) {
        auto params = q->GetParams();
        params->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
        params->ParamByName("LASTROW")->SetAsInt64(lastRow);
        if (!q->Open()) {
            error = q->GetLastErrorText();
            return false;
        }
        const int rows = q->GetRecordCount();
        Ref<IDBFields> fields = q->GetFields();
        std::vector<Ref<IDBValue>> values;
        for (int c = 0; c < fields->GetCount(); ++c)
            values.push_back(fields->GetField(c));
        for (q->First(); !q->IsEof(); q->Next()) {
            lastRow = values[0]->AsInt64();
            Ref<TNsrItem> item(new TNsrItem);
            for (size_t c = 0; c < fieldOfColumn.size(); ++c)
                ReadValue(*item, fieldOfColumn[c], *values[c + 1]);
            items.Append(item.get());
        }
        q->Close();
        if (view)
            view->SetPosition(items.GetCount());
        if (rows < kLoadChunk)
            break;
    }
    return LoadStates(items, error);
}

std::optional<int> NsrStore::CountWhere(std::string_view condition, std::string& error) {
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL("SELECT count(*) FROM NSRJCXXZB WHERE KJYWRID = :KJYWRID AND (" + std::string(condition) + ")");
    q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        return std::nullopt;
    }
    return q->GetFields()->GetField(0)->AsInteger();
}

bool NsrStore::LoadStates(TNsrItems& items, std::string& error) {
    Ref<IDBQuery> q = db_->NewQuery();
    q->SetSQL(
        "SELECT NSRID, SDYF, BDYF, NSRZT, SFGY, SFCJLSGL, SFGD FROM NSRJCXXBDB WHERE KJYWRID = :KJYWRID "
        "ORDER BY NSRID, SDYF");
    q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
    if (!q->Open()) {
        error = q->GetLastErrorText();
        return false;
    }
    Ref<IDBFields> f = q->GetFields();
    Ref<IDBValue> id = f->GetField(0), sdyf = f->GetField(1), bdyf = f->GetField(2), nsrzt = f->GetField(3),
                  sfgy = f->GetField(4), relief = f->GetField(5), sfgd = f->GetField(6);
    for (q->First(); !q->IsEof(); q->Next()) {
        const int at = items.IndexOfNSRID(id->AsString());
        if (at < 0)
            continue;
        NsrMonthStateData s;
        s.sdyf = sdyf->AsString();
        s.bdyf = bdyf->IsNull() || bdyf->AsString().empty() ? kOpenMonth : bdyf->AsString();
        s.nsrzt = nsrzt->AsInteger();
        s.sfgy = sfgy->AsInteger();
        s.sfcjlsgl = relief->AsInteger();
        s.sfgd = sfgd->AsInteger();
        items.At(at)->MonthStates().push_back(std::move(s));
    }
    return true;
}

void NsrStore::BindFields(IDBCommand& cmd, TNsrItem& item, NsrTable table, int first, bool skipKeys) {
    Ref<IDBParamList> params = cmd.GetParams();
    int p = first;
    for (int i = 0; i < kNsrFieldCount; ++i) {
        if (kNsrFields[i].table != table || (skipKeys && IsKeyField(i)))
            continue;
        Ref<IDBParam> param = params->GetParam(p++);
        const auto f = static_cast<NsrField>(i);
        switch (kNsrFields[i].kind) {
            case NsrKind::TEXT:
                param->SetAsString(std::string(item.Text(f)));
                break;
            case NsrKind::INT:
                param->SetAsInt64(item.Number(f));
                break;
            case NsrKind::MONEY:
                param->SetAsCurrency(Amount::FromUnits(item.Number(f)));
                break;
            case NsrKind::DATE:
            case NsrKind::STAMP:
                if (item.Date(f).IsEmptyDate()) {
                    param->SetNull();
                } else {
                    param->SetDataType(kNsrFields[i].kind == NsrKind::DATE ? fdtDate : fdtDateTime);
                    param->SetAsDateTime(item.Date(f));
                }
                break;
        }
    }
}

bool NsrStore::WriteState(const std::string& nsrid, const NsrMonthStateData& s, bool insert,
                          std::string& error) {
    Ref<IDBCommand>& cmd =
        insert
            ? Command(
                  insertState_,
                  "INSERT INTO NSRJCXXBDB (KJYWRID, NSRID, SDYF, BDYF, SFCJLSGL, SFGD, SFGY, NSRZT, GXSJ) "
                  "VALUES (:KJYWRID, :NSRID, :SDYF, :BDYF, :SFCJLSGL, :SFGD, :SFGY, :NSRZT, :GXSJ)")
            : Command(updateState_,
                      "UPDATE NSRJCXXBDB SET BDYF = :BDYF, SFCJLSGL = :SFCJLSGL, SFGD = :SFGD, SFGY = :SFGY, "
                      "NSRZT = :NSRZT, GXSJ = :GXSJ WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = "
                      ":SDYF");
    Ref<IDBParamList> p = cmd->GetParams();
    p->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
    p->ParamByName("NSRID")->SetAsString(nsrid);
    p->ParamByName("SDYF")->SetAsString(s.sdyf);
    p->ParamByName("BDYF")->SetAsString(s.bdyf);
    p->ParamByName("SFCJLSGL")->SetAsInteger(s.sfcjlsgl);
    p->ParamByName("SFGD")->SetAsInteger(s.sfgd);
    p->ParamByName("SFGY")->SetAsInteger(s.sfgy);
    p->ParamByName("NSRZT")->SetAsInteger(s.nsrzt);
    p->ParamByName("GXSJ")->SetAsString(DateTime::Today().DateText());
    return Run(*cmd, error);
}

bool NsrStore::WriteSideRow(TNsrItem& item, std::string& error) {
    Ref<IDBCommand>& fb = Command(insertFB_, InsertSideSql());
    fb->GetParams()->GetParam(0)->SetAsInteger(kjywrid_);
    fb->GetParams()->GetParam(1)->SetAsString(std::string(item.Text(NsrField::NSRID)));
    BindFields(*fb, item, NsrTable::FB, 2, false);
    return Run(*fb, error);
}

bool NsrStore::Insert(TNsrItem& item, std::vector<NsrMonthStateData>& states, std::string& error) {
    Ref<IDBCommand>& zb = Command(insertZB_, InsertMainSql());
    BindFields(*zb, item, NsrTable::ZB, 0, false);
    zb->GetParams()->ParamByName("RZSGCYLX")->SetAsInt64(item.Number(NsrField::SFGY));
    if (!Run(*zb, error))
        return false;

    if (!WriteSideRow(item, error))
        return false;

    NsrMonthStateData first = StateOf(item);
    first.sdyf = kFirstStateMonth;
    if (!WriteState(std::string(item.Text(NsrField::NSRID)), first, true, error))
        return false;
    states = {first};
    return true;
}

bool NsrStore::Update(TNsrItem& item, const std::string& month, std::vector<NsrMonthStateData>& states,
                      std::string& error) {
    Ref<IDBCommand>& zb = Command(updateZB_, UpdateMainSql());
    // Parameters in order of appearance: the SET fields (every main field but the two keys), then the rest.
    BindFields(*zb, item, NsrTable::ZB, 0, true);
    Ref<IDBParamList> p = zb->GetParams();
    const std::string nsrid(item.Text(NsrField::NSRID));
    p->ParamByName("RZSGCYLX")->SetAsInt64(item.Number(NsrField::SFGY));
    p->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
    p->ParamByName("NSRID")->SetAsString(nsrid);
    if (!Run(*zb, error))
        return false;
    if (zb->GetRowsAffected() != 1) {
        error = "人员信息不存在";
        return false;
    }

    if (!WriteSideRow(item, error))
        return false;

    NsrMonthStateData now = StateOf(item);
    auto open = std::find_if(states.rbegin(), states.rend(), [](auto& s) { return s.bdyf == kOpenMonth; });
    if (open == states.rend()) {
        now.sdyf = states.empty() ? kFirstStateMonth : month;
        if (!WriteState(nsrid, now, true, error))
            return false;
        states.push_back(now);
        return true;
    }
    if (open->SameState(now))
        return true;
    if (open->sdyf >= month) {
        now.sdyf = open->sdyf;
        if (!WriteState(nsrid, now, false, error))
            return false;
        *open = now;
        return true;
    }
    NsrMonthStateData closed = *open;
    closed.bdyf = MonthBefore(month);
    now.sdyf = month;
    if (!WriteState(nsrid, closed, false, error) || !WriteState(nsrid, now, true, error))
        return false;
    *open = closed;
    states.push_back(now);
    return true;
}

bool NsrStore::Delete(const std::string& nsrid, std::string& error) {
    for (auto [cell, sql] :
         {std::pair{&deleteZB_, "DELETE FROM NSRJCXXZB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID"},
          std::pair{&deleteFB_, "DELETE FROM NSRJCXXFB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID"},
          std::pair{&deleteStates_, "DELETE FROM NSRJCXXBDB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID"}}) {
        Ref<IDBCommand>& cmd = Command(*cell, sql);
        cmd->GetParams()->ParamByName("KJYWRID")->SetAsInteger(kjywrid_);
        cmd->GetParams()->ParamByName("NSRID")->SetAsString(nsrid);
        if (!Run(*cmd, error))
            return false;
    }
    return true;
}

}  // namespace kwo
