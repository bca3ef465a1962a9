#include "filings/filingservice/FQBADeclareInfoMgr.h"

#include <exception>

#include "filings/filingservice/FQBAManager.h"
#include "filings/filingservice/FilingTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"

namespace kwo {

namespace {

class TFQBADeclareKind : public Extends<TFQBADeclareKind, TBusinessObject, IKWO_YHBA_FQBADeclareKind> {
  public:
    TFQBADeclareKind(int kind, int agent) : kind_(kind), agent_(agent) {}
    int GetFQBALB() override { return kind_; }
    Ref<IKWO_YHBA_FQBADeclareInfo> NewDeclareInfo() override {
        Ref<IKWO_YHBA_FQBADeclareInfo> info = NewFQBADeclareInfo(kind_);
        info->SetKJYWRID(agent_);
        info->SetSDYF(GetSystemBusinessInfo()->GetSDYF());
        return info;
    }

  private:
    int kind_;
    int agent_;
};

}  // namespace

const FilingTable TKWO_YHBA_FQBADeclareInfoMgr::kTable{"KWO_YHBA_FQBAXX", "UniqueDeclareID"};

Ref<IKWO_YHBA_FQBADeclareInfos> TKWO_YHBA_FQBADeclareInfoMgr::NewDeclareInfos() {
    return Ref<IKWO_YHBA_FQBADeclareInfos>(new TFQBADeclareInfos);
}

Ref<IKWO_YHBA_FQBADeclareKind> TKWO_YHBA_FQBADeclareInfoMgr::Kind(int kind) {
    try {
        return Ref<IKWO_YHBA_FQBADeclareKind>(new TFQBADeclareKind(kind, Agent()));
    } catch (const std::exception& e) {
        Fail(e.what());
        return {};
    }
}

int TKWO_YHBA_FQBADeclareInfoMgr::LoadDeclareInfos(const std::string& sdyf, IKWO_YHBA_FQBADeclareInfos* into,
                                                   IProgressView* progress) {
    if (!into)
        return Fail(kNoReceivedFilingsText);
    into->Clear();
    return LoadOwn(
        kTable, {{"SDYF", sdyf}}, "BASJ, rowid",
        [](IDBFields* fields) {
            Ref<IDBValue> kind = fields->FieldByName("FQBALB");
            return Query<IBusinessObject>(NewFQBADeclareInfo(kind ? kind->AsInteger() : 0));
        },
        [into](IBusinessObject* record) { into->Add(record); }, progress, "正在读取分期备案信息……");
}

bool TKWO_YHBA_FQBADeclareInfoMgr::SaveOne(IKWO_YHBA_FQBADeclareInfo* info, SaveType type,
                                           std::string& reason) {
    const std::string when = PropValueToText(PropKind::DateTime, info->GetBASJ());
    switch (type) {
        case SaveType::Insert:
            info->SetUniqueDeclareID(GetBaseFuncs()->NewUniqueID());
            info->SetKJYWRID(Agent());
            if (info->GetSDYF().empty())
                info->SetSDYF(GetSystemBusinessInfo()->GetSDYF());
            info->SetBASJ(DateTime::Now());
            info->SetSBZT(0);
            info->SetFKZT(0);
            if (Store().Insert(kTable, info))
                return true;
            break;
        case SaveType::Update: {
            // The state and the payee count belong to the service: a head the screen has held since
            // before its rows were saved, or since it was sent, must not write back what it last saw.
            Ref<IDBQuery> q = Store().DB()->NewQuery();
            q->SetSQL("SELECT SBZT, FKZT, BARS FROM KWO_YHBA_FQBAXX WHERE UniqueDeclareID = :ID");
            q->GetParams()->ParamByName("ID")->SetAsString(info->GetUniqueDeclareID());
            if (!q->Open() || q->IsEof()) {
                reason = "分期备案信息不存在，无法保存。";
                return false;
            }
            Ref<IDBFields> stored = q->GetFields();
            if (info->GetSBZT() != 0 || stored->GetField(0)->AsInteger() != 0) {
                reason = "备案时间：" + when + " 为已申报数据，不可修改。";
                return false;
            }
            info->SetFKZT(static_cast<int>(stored->GetField(1)->AsInteger()));
            info->SetBARS(static_cast<int>(stored->GetField(2)->AsInteger()));
            if (Store().Update(kTable, info))
                return true;
            break;
        }
        case SaveType::Delete:
            if (info->GetSBZT() != 0) {
                reason = "备案时间：" + when + kDeclaredUndeletableSuffix;
                return false;
            }
            if (Store().Delete(TKWO_YHBA_FQBAManager::kTable,
                               {{"UniqueDeclareID", info->GetUniqueDeclareID()}}) &&
                Store().Delete(kTable, {{"UniqueDeclareID", info->GetUniqueDeclareID()}}))
                return true;
            break;
        case SaveType::Unknown:
            reason = kUnknownSaveWayText;
            return false;
    }
    reason = Store().Error();
    return false;
}

int TKWO_YHBA_FQBADeclareInfoMgr::SaveDeclareInfos(IKWO_YHBA_FQBADeclareInfos* list,
                                                   const std::string& params, IProgressView* progress) {
    if (!list)
        return Fail(kNoFilingsToSaveText);
    const SaveType type = SaveTypeOf(params);
    return InTransaction(
        [&](std::string& reason) {
            const int count = list->GetCount();
            for (int i = 0; i < count; ++i) {
                Step(progress, i, count, "正在保存分期备案信息……");
                Ref<IKWO_YHBA_FQBADeclareInfo> info = list->GetDeclareInfo(i);
                if (info && !SaveOne(info.get(), type, reason))
                    break;
            }
            Step(progress, count, count, "");
        },
        "保存分期备案信息出错：");
}

}  // namespace kwo
