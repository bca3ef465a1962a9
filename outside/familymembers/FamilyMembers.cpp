#include "outside/familymembers/FamilyMembers.h"

#include <map>
#include <set>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/TesseraIntf.h"
#include "outside/familymembers/FamilyMembersIntf.h"
#include "payees/manager/IdCardNumber.h"

namespace kwo {

namespace {

constexpr const char* kTable = "KWO_ZXFJKC_JTCYXXB";
constexpr const char* kResidentCard = "201";
constexpr const char* kChina = "156";

CacheCell<ITaxNsrManager> g_payees;

Ref<ITaxNsrManager> Payees() {
    return ObtainCachedService(g_payees, kPayeeManagerUnavailableText, "[TKWO_ZXFJKC_JTCYManger.Payees]");
}

bool CurrentAgent(Ref<IDBMechanism>& db, int& agent) {
    return GetAgentDatabase(db, agent, "TKWO_ZXFJKC_JTCYManger.Connect");
}

std::string Row(int index) {
    return "第" + std::to_string(index + 1) + "行家庭成员";
}

}  // namespace

KWO_FIELD_CLASS_PROPS(TKWO_ZXFJKC_JTCYItem, TBusinessObject, KWO_JTCY_FIELDS)

TKWO_ZXFJKC_NsrJTCYItem::TKWO_ZXFJKC_NsrJTCYItem() : members_(new TItems) {}

void TKWO_ZXFJKC_NsrJTCYItem::SetNsr(INsrItem* payee) {
    nsr_ = Ref<INsrItem>(payee);
    nsrid_ = payee ? payee->GetNSRID() : std::string();
}

int TKWO_ZXFJKC_NsrJTCYItems::IndexOfNSRID(const std::string& nsrid) {
    for (int i = 0; i < GetCount(); ++i)
        if (Ref<IKWO_ZXFJKC_NsrJTCYItem> family = GetNsrJTCYItem(i); family && family->GetNSRID() == nsrid)
            return i;
    return -1;
}

Ref<IKWO_ZXFJKC_NsrJTCYItem> TKWO_ZXFJKC_NsrJTCYItems::GetNsrJTCYItem(int index) {
    return Query<IKWO_ZXFJKC_NsrJTCYItem>(GetItem(index));
}

Ref<IErrorInfo> TKWO_ZXFJKC_JTCYManger::GetErrorInfo() {
    if (!error_)
        error_ = NewErrorInfo();
    return error_;
}

int TKWO_ZXFJKC_JTCYManger::Fail(const std::string& message) {
    GetErrorInfo()->SetError(1, message);
    return -1;
}

Ref<IKWO_ZXFJKC_NsrJTCYItem> TKWO_ZXFJKC_JTCYManger::NewNsrJTCYItem() {
    return Ref<IKWO_ZXFJKC_NsrJTCYItem>(new TKWO_ZXFJKC_NsrJTCYItem);
}

Ref<IKWO_ZXFJKC_JTCYItem> TKWO_ZXFJKC_JTCYManger::NewJTCYItem() {
    Ref<IKWO_ZXFJKC_JTCYItem> member(new TKWO_ZXFJKC_JTCYItem);
    member->SetCSRQ(DateTime::NoDate());
    return member;
}

Ref<IKWO_ZXFJKC_NsrJTCYItems> TKWO_ZXFJKC_JTCYManger::NewNsrJTCYItems() {
    return Ref<IKWO_ZXFJKC_NsrJTCYItems>(new TKWO_ZXFJKC_NsrJTCYItems);
}

Ref<IKWO_ZXFJKC_NsrJTCYItems> TKWO_ZXFJKC_JTCYManger::GetNsrJTCYItems() {
    TraceScope trace("TKWO_ZXFJKC_JTCYManger.GetNsrJTCYItems");
    Ref<IKWO_ZXFJKC_NsrJTCYItems> families = NewNsrJTCYItems();
    try {
        Ref<IDBMechanism> db;
        int agent = 0;
        if (!CurrentAgent(db, agent))
            return families;
        Ref<IDBQuery> q = db->NewQuery();
        q->SetSQL(std::string("SELECT NSRID, GX, XM, ZZLX, ZZHM, GJDQ, CSRQ FROM ") + kTable +
                  " WHERE KJYWRID = :KJYWRID ORDER BY NSRID, XH");
        q->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
        if (!q->Open()) {
            TraceError("[TKWO_ZXFJKC_JTCYManger.GetNsrJTCYItems]" + q->GetLastErrorText());
            return families;
        }
        Ref<ITaxNsrManager> payees = Payees();
        Ref<INsrItems> all = payees ? payees->GetAllNsrItems() : Ref<INsrItems>();
        Ref<TKWO_ZXFJKC_NsrJTCYItem> family;
        for (; !q->IsEof(); q->Next()) {
            Ref<IDBFields> f = q->GetFields();
            const std::string nsrid = f->FieldByName("NSRID")->AsString();
            if (!family || family->GetNSRID() != nsrid) {
                family = Ref<TKWO_ZXFJKC_NsrJTCYItem>(new TKWO_ZXFJKC_NsrJTCYItem);
                const int at = all ? all->IndexOfNSRID(nsrid) : -1;
                if (at >= 0)
                    family->SetNsr(all->GetNsrItem(at).get());
                family->SetNSRID(nsrid);
                families->Add(family.get());
            }
            Ref<IKWO_ZXFJKC_JTCYItem> member = NewJTCYItem();
            member->SetKJYWRID(agent);
            member->SetNSRID(nsrid);
            member->SetGX(f->FieldByName("GX")->AsString());
            member->SetXM(f->FieldByName("XM")->AsString());
            member->SetZZLX(f->FieldByName("ZZLX")->AsString());
            member->SetZZHM(f->FieldByName("ZZHM")->AsString());
            member->SetGJDQ(f->FieldByName("GJDQ")->AsString());
            std::optional<DateTime> born = DateTime::Parse(f->FieldByName("CSRQ")->AsString());
            member->SetCSRQ(born ? *born : DateTime::NoDate());
            family->GetJTCYItems()->Add(member.get());
        }
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_JTCYManger.GetNsrJTCYItems]") + e.what());
    }
    return families;
}

int TKWO_ZXFJKC_JTCYManger::CheckNsrJTCYItem(IKWO_ZXFJKC_NsrJTCYItem* family) {
    GetErrorInfo()->Clear();
    try {
        if (!family || family->GetNSRID().empty())
            return Fail(kPayeeIncompleteText);
        Ref<IItems> members = family->GetJTCYItems();
        std::map<std::pair<std::string, std::string>, int> documents;
        for (int i = 0; i < members->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_JTCYItem> m = family->GetJTCYItem(i);
            if (!m)
                continue;
            if (m->GetGX().empty())
                return Fail(Row(i) + "的关系不能为空，请选择。");
            if (m->GetXM().empty())
                return Fail(Row(i) + "的姓名不能为空，请填写。");
            if (m->GetZZLX().empty())
                return Fail(Row(i) + "的证照类型不能为空，请选择。");
            if (m->GetZZHM().empty())
                return Fail(Row(i) + "的证照号码不能为空，请填写。");
            if (m->GetZZLX() == kResidentCard)
                if (const std::string reason = CheckIdCardNumber(m->GetZZHM()); !reason.empty())
                    return Fail(Row(i) + "的证照号码不正确：" + reason);
            const auto [at, fresh] = documents.emplace(std::make_pair(m->GetZZLX(), m->GetZZHM()), i);
            if (!fresh)
                return Fail(Row(i) + "与" + Row(at->second) + "的证照类型和证照号码相同，请修改。");
        }
        if (members->GetCount() == 0) {
            GetErrorInfo()->SetError(1,
                                     "当前纳税人没有家庭成员信息，保存后将清除已保存的家庭成员，是否继续？");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_JTCYManger.CheckNsrJTCYItem]") + e.what());
        return Fail(e.what());
    }
}

void TKWO_ZXFJKC_JTCYManger::UpdateJTCYItem(IKWO_ZXFJKC_JTCYItem* member, int) {
    try {
        if (!member || member->GetZZLX() != kResidentCard)
            return;
        std::optional<IdCardInfo> card = ReadIdCardNumber(member->GetZZHM());
        if (!card)
            return;
        member->SetCSRQ(card->birthDate);
        if (member->GetGJDQ().empty())
            member->SetGJDQ(kChina);
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_JTCYManger.UpdateJTCYItem]") + e.what());
    }
}

int TKWO_ZXFJKC_JTCYManger::SaveNsrJTCYItems(IKWO_ZXFJKC_NsrJTCYItems* families) {
    TraceScope trace("TKWO_ZXFJKC_JTCYManger.SaveNsrJTCYItems");
    GetErrorInfo()->Clear();
    Ref<IDBMechanism> db;
    int agent = 0;
    if (!families)
        return Fail("没有要保存的家庭成员信息。");
    if (!CurrentAgent(db, agent))
        return Fail("没有当前扣缴义务人，不能保存家庭成员信息。");
    const bool own = !db->InTransaction();
    if (own && !db->BeginTrans())
        return Fail("保存家庭成员信息失败：" + db->GetLastErrorText());
    auto failed = [&](const std::string& reason) {
        if (own)
            db->RollbackTrans();
        return Fail("保存家庭成员信息失败：" + reason);
    };
    try {
        Ref<IDBCommand> remove = db->NewCommand();
        remove->SetSQL(std::string("DELETE FROM ") + kTable + " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID");
        Ref<IDBCommand> insert = db->NewCommand();
        insert->SetSQL(std::string("INSERT INTO ") + kTable +
                       " (KJYWRID, NSRID, XH, GX, XM, ZZLX, ZZHM, GJDQ, CSRQ) VALUES (:KJYWRID, :NSRID, :XH, "
                       ":GX, :XM, :ZZLX, :ZZHM, :GJDQ, :CSRQ)");
        for (int f = 0; f < families->GetCount(); ++f) {
            Ref<IKWO_ZXFJKC_NsrJTCYItem> family = families->GetNsrJTCYItem(f);
            if (!family || family->GetNSRID().empty())
                return failed("纳税人信息不全。");
            remove->Reset();
            remove->GetParams()->ParamByName("KJYWRID")->SetAsInteger(agent);
            remove->GetParams()->ParamByName("NSRID")->SetAsString(family->GetNSRID());
            if (!remove->Execute())
                return failed(remove->GetLastErrorText());
            for (int i = 0; i < family->GetJTCYItems()->GetCount(); ++i) {
                Ref<IKWO_ZXFJKC_JTCYItem> m = family->GetJTCYItem(i);
                if (!m)
                    continue;
                m->SetKJYWRID(agent);
                m->SetNSRID(family->GetNSRID());
                Ref<IDBParamList> p = (insert->Reset(), insert->GetParams());
                p->ParamByName("KJYWRID")->SetAsInteger(agent);
                p->ParamByName("NSRID")->SetAsString(family->GetNSRID());
                p->ParamByName("XH")->SetAsInteger(i + 1);
                p->ParamByName("GX")->SetAsString(m->GetGX());
                p->ParamByName("XM")->SetAsString(m->GetXM());
                p->ParamByName("ZZLX")->SetAsString(m->GetZZLX());
                p->ParamByName("ZZHM")->SetAsString(m->GetZZHM());
                p->ParamByName("GJDQ")->SetAsString(m->GetGJDQ());
                p->ParamByName("CSRQ")->SetAsString(m->GetCSRQ().IsEmptyDate() ? std::string()
                                                                               : m->GetCSRQ().DateText());
                if (!insert->Execute())
                    return failed(insert->GetLastErrorText());
            }
        }
        if (own && !db->CommitTrans())
            return failed(db->GetLastErrorText());
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_JTCYManger.SaveNsrJTCYItems]") + e.what());
        return failed(e.what());
    }
}

}  // namespace kwo
