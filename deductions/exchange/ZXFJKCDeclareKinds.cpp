// The six kinds of the declaration: their tables, the records their messages carry and how the
// feedback's records find their rows.

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/DownloadValues.h"
#include "deductions/exchange/ZXFJKCDeclareMgrBase.h"
#include "deductions/exchange/ZXFJKCDownLoad.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/services/BaseFuncsIntf.h"

#include <set>

namespace kwo {

namespace {

using nlohmann::json;

std::string DateOut(DateTime value) {
    return value > DateTime() && !value.IsNoDate() ? value.DateText() : std::string();
}

std::string NewCode(const std::string& zzlx) {
    return GetZZLXCodeDict()->ToNewCode(zzlx);
}

std::string Prop(IKWO_ZXFJKC_SBMXB* row, const char* name) {
    return row->GetPropTextByName(name);
}

std::string Field(const json& element, const char* key) {
    return ZXFJKCJsonText(element, key);
}

// The region of a home: its most precise code.
std::string Region(IKWO_ZXFJKC_SBMXB* row) {
    for (const char* key : {"FWZLDZ_JD", "FWZLDZ_QX", "FWZLDZ_SHI", "FWZLDZ_SHENG"}) {
        const std::string code = Prop(row, key);
        if (!code.empty())
            return code;
    }
    return {};
}

// A person of the feedback: document kind, number, name and country as the bureau codes them.
std::string PersonKey(const json& element) {
    return Field(element, "sfzjlxDm") + "_" + Field(element, "sfzjhm") + "_" + Field(element, "xm") + "_" +
           Field(element, "gjhdqszDm");
}

template <class Row>
std::string PersonKey(Row* row) {
    return NewCode(row->GetZZLX()) + "_" + row->GetZZHM() + "_" + row->GetXM() + "_" + row->GetGJDQ();
}

// What a kind's declaration is named by: its kind, its head and detail tables, its head's class.
struct DeclareNames {
    const ZXFJKCKind& (*kind)();
    const char* headTable;
    const char* detailTable;
    const char* headClass;
};

// A kind's declaration over the shared one, described by its names.
class DeclareKind : public TKWO_ZXFJKC_DeclareMgrBase {
  public:
    DeclareKind(IKWO_ZXFJKC_Manager* manager, const DeclareNames& names)
        : TKWO_ZXFJKC_DeclareMgrBase(manager), names_(names) {}
    void Init() override {
        headTable_ = names_.headTable;
        detailTable_ = names_.detailTable;
    }

  protected:
    std::string KindCode() const override { return names_.kind().code; }
    std::string HeadClass() const override { return names_.headClass; }

  private:
    DeclareNames names_;
};

class TKWO_ZXFJKC_ZFDKZCDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_ZFDKZCDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager,
                      {ZFDKKind, "KWO_ZXFJKC_ZFDKZCZB", "KWO_ZXFJKC_ZFDKZCMXB", "TKWO_ZXFJKC_ZFDKZCZB"}) {}

  protected:
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        return {{"sbZxfjkcFcxxDTOS", detailTable_, head->GetChildrenItems()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB*, int, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        Ref<IKWO_ZXFJKC_ZFDKZCMXB> home = Query<IKWO_ZXFJKC_ZFDKZCMXB>(row);
        if (!home)
            return;
        record["sfstzfajdk"] = "Y";
        record["dkrsfbr"] = Prop(row, "SFJKR") != "0" ? "Y" : "N";
        record["fwszdDm"] = Region(row);
        record["jzdxxdz"] = home->GetFWZLDZ_XXDZ();
        record["fwzslxDm"] = home->GetFWZSLX();
        record["zsh"] = home->GetFWZSBH();
        record["sfgzkc"] = Prop(row, "SFHQST") != "0" ? "Y" : "N";
        IBaseFuncs* base = GetDefaultBaseFuncs();
        DateTime from = base->MonthFirstDay(row->GetBSND() + "01"),
                 to = base->MonthLastDay(row->GetBSND() + "12");
        json loans = json::array();
        bool first = true;
        for (const Ref<IKWO_ZXFJKC_DKFSItem>& loan : {home->GetGJJDKItem(), home->GetSYDKItem()}) {
            if (!loan || !loan->HasLoanData())
                continue;
            loans.push_back({{"fdlxDm", loan->GetDKFS()},
                             {"zfdkhtbh", loan->GetDKHTBH()},
                             {"schkrq", DateOut(loan->GetSCHKRQ())},
                             {"dkys", std::to_string(loan->GetDKQX())},
                             {"dkyhmc", loan->GetJRJGMC()},
                             {"kcyxqq", DateOut(loan->GetKCYXQQ())},
                             {"kcyxqz", DateOut(loan->GetKCYXQZ())}});
            // One loan gives its period; two give the span of both.
            from = first ? loan->GetKCYXQQ() : std::min(from, loan->GetKCYXQQ());
            to = first ? loan->GetKCYXQZ() : std::max(to, loan->GetKCYXQZ());
            first = false;
        }
        record["kcyxqq"] = DateOut(from);
        record["kcyxqz"] = DateOut(to);
        record["sbZxfjkcFdxxDTOS"] = loans;
    }
    std::string ElementKey(const json&, int) override { return {}; }
    std::string RowKey(IKWO_ZXFJKC_SBMXB*, int) override { return {}; }
    NoRecords NoRecordsRule() const override { return NoRecords::DeleteOnSuccess; }
    bool NumericChangeType() const override { return true; }
    bool RowYear() const override { return true; }
    bool SpouseBlock() const override { return true; }
    bool FirstRecordToFirstRow() const override { return true; }
};

class TKWO_ZXFJKC_ZFZJZCDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_ZFZJZCDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager,
                      {ZFZJKind, "KWO_ZXFJKC_ZFZJZCZB", "KWO_ZXFJKC_ZFZJZCMXB", "TKWO_ZXFJKC_ZFZJZCZB"}) {}

  protected:
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        return {{"sbZxfjkcZfzjfyDTOS", detailTable_, head->GetChildrenItems()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB*, int, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        const std::string lessor = Prop(row, "CZFLX");
        record["zfzlhtbh"] = Prop(row, "ZFZLHTBH");
        record["fwzslxDm"] = "";
        record["zsh"] = "";
        record["fwszdDm"] = Region(row);
        record["jzdxxdz"] = Prop(row, "FWXXDZ");
        record["zlrqq"] = Prop(row, "ZLRQQ");
        record["zlrqz"] = Prop(row, "ZLRQZ");
        record["czflxDm"] = lessor;
        const bool person = lessor == GetCZFLXCodeDict()->GetPersonCode();
        record["czfdah"] = person ? std::string() : Prop(row, "CZFTYSHXYDM");
        record["czrxm"] = Prop(row, "CZFMC");
        record["czrsfzjlxDm"] = person ? NewCode(Prop(row, "CZFZZLX")) : std::string();
        record["czrsfzjhm"] = person ? Prop(row, "CZFTYSHXYDM") : std::string();
        record["gzcsxzqhDm"] = Prop(row, "GZCS");
    }
    // A lease by its dates.
    std::string ElementKey(const json& element, int) override {
        auto day = [&](const char* key) {
            const std::string text = Field(element, key);
            try {
                return text.empty() ? std::string() : ChinaTimeOfMillis(std::stoll(text)).DateText();
            } catch (const std::exception&) {
                return std::string();
            }
        };
        return day("zlrqq") + "_" + day("zlrqz");
    }
    std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int) override {
        return Prop(row, "ZLRQQ").substr(0, 10) + "_" + Prop(row, "ZLRQZ").substr(0, 10);
    }
    NoRecords NoRecordsRule() const override { return NoRecords::DeleteWhenEmptyAfterSuccess; }
    bool NumericChangeType() const override { return true; }
    bool RowYear() const override { return true; }
    bool SpouseBlock() const override { return true; }
};

class TKWO_ZXFJKC_ZNJYDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_ZNJYDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager, {ZNJYKind, "KWO_ZXFJKC_ZNJYZB", "KWO_ZXFJKC_ZNJYMXB", "TKWO_ZXFJKC_ZNJYZB"}) {}

  protected:
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        return {{"sbZxfjkcZnjyfyDTOS", detailTable_, head->GetChildrenItems()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB*, int, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        Ref<IKWO_ZXFJKC_ZNJYMXB> child = Query<IKWO_ZXFJKC_ZNJYMXB>(row);
        if (!child)
            return;
        record["sjyrdah"] = "";
        record["xm"] = child->GetZNXM();
        record["sfzjlxDm"] = NewCode(child->GetZNZZLX());
        record["sfzjhm"] = child->GetZNZZHM();
        record["gjhdqszDm"] = child->GetZNGJDQ();
        record["csrq"] = DateOut(child->GetZNCSNY());
        record["sjyjdDm"] = child->GetSJYJD();
        record["sjyrqq"] = DateOut(child->GetSJYRQQ());
        record["yjbysj"] = DateOut(child->GetSJYRQZ());
        record["zjsjysj"] = DateOut(child->GetJYZZRQ());
        record["jdgjhdqszDm"] = child->GetJDGJDQ();
        record["jdxx"] = child->GetJDXX();
        record["fpbl"] = child->GetFPBL().Format(4);
    }
    std::string ElementKey(const json& element, int) override {
        return PersonKey(element) + "_" + Field(element, "sjyjdDm");
    }
    std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int) override {
        Ref<IKWO_ZXFJKC_ZNJYMXB> child = Query<IKWO_ZXFJKC_ZNJYMXB>(row);
        return child ? NewCode(child->GetZNZZLX()) + "_" + child->GetZNZZHM() + "_" + child->GetZNXM() + "_" +
                           child->GetZNGJDQ() + "_" + child->GetSJYJD()
                     : std::string();
    }
    bool SpouseBlock() const override { return true; }
};

class TKWO_ZXFJKC_JXJYDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_JXJYDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager, {JXJYKind, "KWO_ZXFJKC_JXJYZB", "KWO_ZXFJKC_XLJYMXB", "TKWO_ZXFJKC_JXJYZB"}) {}

  protected:
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        Ref<IKWO_ZXFJKC_JXJYZB> education = Query<IKWO_ZXFJKC_JXJYZB>(head);
        return {{"sbZxfjkcXljxjyDTOS", "KWO_ZXFJKC_XLJYMXB", education->GetXLJYChildren()},
                {"sbZxfjkcFxljxjyDTOS", "KWO_ZXFJKC_FXLJYMXB", education->GetFXLJYChildren()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB*, int list, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        if (list == 0) {
            Ref<IKWO_ZXFJKC_XLJYMXB> degree = Query<IKWO_ZXFJKC_XLJYMXB>(row);
            if (!degree)
                return;
            record["xljxjyjd"] = degree->GetJYJD();
            record["rxsj"] = DateOut(degree->GetRXSJ());
            record["yjbysj"] = DateOut(degree->GetBYSJ());
            return;
        }
        Ref<IKWO_ZXFJKC_FXLJYMXB> course = Query<IKWO_ZXFJKC_FXLJYMXB>(row);
        if (!course)
            return;
        const std::string type = course->GetJXJYLX();
        record["fxljxjylxDm"] = type;
        record["zsqdsj"] = DateOut(course->GetZSQDSJ());
        record["zsbh"] = course->GetZSBH();
        Ref<IJXJYLXCodeDict> types = GetJXJYLXCodeDict();
        if (type == types->GetJNRYCode() || type == types->GetZYJSRYCode()) {
            record["zsDm"] = course->GetZSMC();
            record["zsmc"] = type == types->GetJNRYCode()
                                 ? GetJNRYZYZGCodeDict()->GetNameByCode(course->GetZSMC())
                                 : GetZYJSRYZYZGCodeDict()->GetNameByCode(course->GetZSMC());
        }
        record["fzjg"] = course->GetFZJG();
    }
    std::string ElementKey(const json& element, int list) override {
        return Field(element, list == 0 ? "xljxjyjd" : "zsbh");
    }
    std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int list) override {
        if (list == 0) {
            Ref<IKWO_ZXFJKC_XLJYMXB> degree = Query<IKWO_ZXFJKC_XLJYMXB>(row);
            return degree ? degree->GetJYJD() : std::string();
        }
        Ref<IKWO_ZXFJKC_FXLJYMXB> course = Query<IKWO_ZXFJKC_FXLJYMXB>(row);
        return course ? course->GetZSBH() : std::string();
    }
    NoRecords NoRecordsRule() const override { return NoRecords::KeepPerList; }
    bool RowYear() const override { return true; }
};

class TKWO_ZXFJKC_DBYLDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_DBYLDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager, {DBYLKind, "KWO_ZXFJKC_DBYLZB", "KWO_ZXFJKC_DBYLMXB", "TKWO_ZXFJKC_DBYLZB"}) {}

  protected:
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        return {{"sbZxfjkcDbylfyDTOS", detailTable_, head->GetChildrenItems()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB*, int, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        Ref<IKWO_ZXFJKC_DBYLMXB> patient = Query<IKWO_ZXFJKC_DBYLMXB>(row);
        if (!patient)
            return;
        record["hzdah"] = "";
        record["xm"] = patient->GetXM();
        record["sfzjlxDm"] = NewCode(patient->GetZZLX());
        record["sfzjhm"] = patient->GetZZHM();
        record["gjhdqszDm"] = patient->GetGJDQ();
        record["ynsrgxDm"] = patient->GetGX();
        record["ylzczje"] = patient->GetYLZCZJE().Format(4);
        record["zfcdzje"] = patient->GetGRFDJE().Format(4);
    }
    std::string ElementKey(const json& element, int) override { return PersonKey(element); }
    std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int) override {
        Ref<IKWO_ZXFJKC_DBYLMXB> patient = Query<IKWO_ZXFJKC_DBYLMXB>(row);
        return patient ? PersonKey(patient.get()) : std::string();
    }
};

class TKWO_ZXFJKC_SYLRDeclareMgr : public DeclareKind {
  public:
    explicit TKWO_ZXFJKC_SYLRDeclareMgr(IKWO_ZXFJKC_Manager* manager)
        : DeclareKind(manager, {SYLRKind, "KWO_ZXFJKC_SYLRZB", "KWO_ZXFJKC_SYLRMXB", "TKWO_ZXFJKC_SYLRZB"}) {}

  protected:
    // The co-supporters first: all of them go out again with every supported person.
    std::vector<RecordList> Lists(IKWO_ZXFJKC_SBZB* head) override {
        Ref<IKWO_ZXFJKC_SYLRZB> elderly = Query<IKWO_ZXFJKC_SYLRZB>(head);
        return {{"sbZxfjkcGtsyrxxDTOS", "KWO_ZXFJKC_SYLRFB", elderly->GetGTSYRItems(), false, false},
                {"sbZxfjkcSylrxxDTOS", detailTable_, head->GetChildrenItems()}};
    }
    void KindKeys(IKWO_ZXFJKC_SBZB* head, int, IKWO_ZXFJKC_SBMXB* row, json& record) override {
        Ref<IKWO_ZXFJKC_SYLRZB> elderly = Query<IKWO_ZXFJKC_SYLRZB>(head);
        Ref<IKWO_ZXFJKC_SYLRMXB> parent = Query<IKWO_ZXFJKC_SYLRMXB>(row);
        if (!elderly || !parent)
            return;
        const std::string identity = elderly->GetSFDSZN();
        record["nsrsf"] = identity;
        record["bsydah"] = "";
        record["xm"] = parent->GetXM();
        record["sfzjlxDm"] = NewCode(parent->GetZZLX());
        record["sfzjhm"] = parent->GetZZHM();
        record["gjhdqszDm"] = parent->GetGJDQ();
        record["ynsrgxDm"] = parent->GetYNSRGX();
        record["csrq"] = DateOut(parent->GetCSRQ());
        record["ftfsDm"] = identity == GetNSRSFCodeDict()->GetDSZNCode() ? std::string() : elderly->GetFTFS();
        record["ftje"] = elderly->GetBNDYKCJE().Format(2);
        json supporters = json::array();
        Ref<IKWO_ZXFJKC_SBMXBItems> items = elderly->GetGTSYRItems();
        for (int i = 0; items && i < items->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_GTSYR> s = Query<IKWO_ZXFJKC_GTSYR>(items->GetItem(i));
            if (!s)
                continue;
            supporters.push_back({{"gtsyrdah", ""},
                                  {"xm", s->GetXM()},
                                  {"sfzjlxDm", NewCode(s->GetZZLX())},
                                  {"sfzjhm", s->GetZZHM()},
                                  {"gjhdqszDm", s->GetGJDQ()},
                                  {"ynsrgxDm", s->GetYNSRGX()}});
        }
        record["sbZxfjkcGtsyrxxDTOS"] = supporters;
    }
    std::string ElementKey(const json& element, int) override { return PersonKey(element); }
    std::string RowKey(IKWO_ZXFJKC_SBMXB* row, int) override {
        Ref<IKWO_ZXFJKC_SYLRMXB> parent = Query<IKWO_ZXFJKC_SYLRMXB>(row);
        return parent ? PersonKey(parent.get()) : std::string();
    }
    bool TrimState() const override { return false; }
    // The co-supporters the bureau names with the accepted persons stay, confirmed; the others go.
    void AfterMatched(IKWO_ZXFJKC_SBZB* head, const std::vector<json>& matched) override {
        std::set<std::string> names;
        for (const json& element : matched) {
            auto it = element.find("sbZxfjkcGtsyrxxDTOS");
            if (it != element.end() && it->is_array())
                for (const json& s : *it)
                    names.insert(ZXFJKCJsonText(s, "xm"));
        }
        Ref<IKWO_ZXFJKC_SBMXBItems> items = Query<IKWO_ZXFJKC_SYLRZB>(head)->GetGTSYRItems();
        for (int i = items->GetCount() - 1; i >= 0; --i) {
            Ref<IKWO_ZXFJKC_GTSYR> s = Query<IKWO_ZXFJKC_GTSYR>(items->GetItem(i));
            if (!s || names.count(s->GetXM()) == 0) {
                items->Delete(i);
            } else if (s->GetSBBZ() == 1) {
                s->SetSBBZ(2);
                s->SetCZZT(0);
            }
        }
    }
};

template <class Manager>
std::unique_ptr<ZXFJKCExchange> Made(IKWO_ZXFJKC_Manager* manager) {
    auto made = std::make_unique<Manager>(manager);
    made->Init();
    return made;
}

}  // namespace

std::unique_ptr<ZXFJKCExchange> MakeZXFJKCExchange(const std::string& kind, IKWO_ZXFJKC_Manager* manager) {
    if (kind == ZFDKKind().code)
        return Made<TKWO_ZXFJKC_ZFDKZCDeclareMgr>(manager);
    if (kind == ZFZJKind().code)
        return Made<TKWO_ZXFJKC_ZFZJZCDeclareMgr>(manager);
    if (kind == ZNJYKind().code)
        return Made<TKWO_ZXFJKC_ZNJYDeclareMgr>(manager);
    if (kind == JXJYKind().code)
        return Made<TKWO_ZXFJKC_JXJYDeclareMgr>(manager);
    if (kind == DBYLKind().code)
        return Made<TKWO_ZXFJKC_DBYLDeclareMgr>(manager);
    if (kind == SYLRKind().code)
        return Made<TKWO_ZXFJKC_SYLRDeclareMgr>(manager);
    return nullptr;
}

}  // namespace kwo
