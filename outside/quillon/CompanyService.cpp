#include "outside/quillon/CompanyService.h"

#include <charconv>
#include <exception>
#include <random>

#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "outside/frameinfo/FrameLibrary.h"

namespace kwo::quillon {

namespace {

bool ToId(const std::string& text, int& id) {
    std::string_view t = Trim(text);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    return ec == std::errc() && end == t.data() + t.size() && id > 0;
}

std::string NewOfficerId() {
    static const char* hex = "0123456789ABCDEF";
    std::random_device rd;
    std::string id = "BSY";
    for (int i = 0; i < 24; ++i)
        id += hex[rd() & 15];
    return id;
}

class TCompanyList : public Implements<TCompanyList, ICompanyListObject> {
  public:
    bool Load() override {
        std::string error;
        Ref<IDBMechanism> db = ClientDatabase(error);
        loaded_ = db && CompanyStore(db).List(rows_, error);
        return loaded_;
    }
    void Fill(int, int, IStringList* list) override {
        if (!list)
            return;
        for (const CompanyRow& r : rows_) {
            std::string line = SetParamValue("", "qyid", std::to_string(r.id));
            line = SetParamValue(line, "nsrsbh", r.nsrsbh);
            line = SetParamValue(line, "qymc", r.name);
            list->Add(line);
        }
    }

  private:
    bool loaded_ = false;
    std::vector<CompanyRow> rows_;
};

}  // namespace

Ref<IDBMechanism> ClientDatabase(std::string& error) {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    if (!hub) {
        error = "未找到全局访问接口，无法打开客户端数据库。";
        return {};
    }
    Ref<IDBMechanism> db = hub->GetDBMechanism();
    if (!db)
        error = hub->GetErrorInfo()->GetErrorMsg();
    return db;
}

void SetResultMsg(std::string& params, const std::string& message) {
    params = SetParamValue(params, "ResultMsgStr", message);
}

bool TCompanyService::QueryInterface(const Guid& iid, void** out) noexcept {
    if (iid == ISinCompanyInterface::IID && frame::vuAppVerTypeCode() != "10") {
        *out = nullptr;
        return false;
    }
    return Implements::QueryInterface(iid, out);
}

template <class F>
int TCompanyService::WithStore(std::string& params, F body) noexcept {
    try {
        std::string error;
        Ref<IDBMechanism> db = ClientDatabase(error);
        if (!db) {
            SetResultMsg(params, error);
            return 0;
        }
        CompanyStore store(db);
        if (!body(store, error)) {
            SetResultMsg(params, error);
            return 0;
        }
        return 1;
    } catch (const std::exception& e) {
        SetResultMsg(params, e.what());
        return 0;
    }
}

int TCompanyService::AddBsyUser(const std::string& mobile, const std::string& validateCode,
                                const std::string& userName, const std::string& account,
                                const std::string& address, std::string& bsyId, std::string& params) {
    std::string qyid;
    if (frame::TDataVO* company = frame::GetCompanyInfoVO())
        qyid = company->GetString("QYID");
    return AddBsyUser(mobile, validateCode, userName, account, address, qyid, bsyId, params);
}

int TCompanyService::AddBsyUser(const std::string& mobile, const std::string&, const std::string& userName,
                                const std::string& account, const std::string& address,
                                const std::string& qyid, std::string& bsyId, std::string& params) {
    return WithStore(params, [&](CompanyStore& store, std::string& error) {
        OfficerRow o{NewOfficerId(), 0, userName, mobile, account, address};
        if (!qyid.empty() && !ToId(qyid, o.qyid)) {
            error = "企业编号[" + qyid + "]无效。";
            return false;
        }
        if (!store.AddOfficer(o, error))
            return false;
        bsyId = o.id;
        return true;
    });
}

int TCompanyService::ModifyBsyUser(const std::string& bsyId, const std::string& mobile, const std::string&,
                                   const std::string& userName, const std::string& account,
                                   const std::string& address, std::string& params) {
    return WithStore(params, [&](CompanyStore& store, std::string& error) {
        std::optional<OfficerRow> o;
        if (!store.FindOfficer(bsyId, o, error))
            return false;
        if (!o) {
            error = "办税员[" + bsyId + "]不存在。";
            return false;
        }
        o->mobile = mobile;
        o->userName = userName;
        o->account = account;
        o->address = address;
        return store.ModifyOfficer(*o, error);
    });
}

int TCompanyService::ExchangeCompanyTexts(std::string& text1, std::string& text2, std::string& text3,
                                          std::string& text4, std::string& text5) {
    return WithStore(text5, [&](CompanyStore& store, std::string& error) {
        std::optional<CompanyRow> row;
        if (!store.FindExisting(text1, row, error))
            return false;
        text2 = std::to_string(row->id);
        text3 = row->name;
        text4 = row->code;
        return true;
    });
}

int TCompanyService::AddCompany(const std::string&, const std::string&, const std::string& nsrsbh,
                                const std::string& nsrmc, const std::string& txmm, std::string& qyid,
                                std::string& params) {
    return AddCompany(nsrsbh, nsrmc, txmm, qyid, params);
}

int TCompanyService::AddCompany(const std::string& nsrsbh, const std::string& nsrmc, const std::string&,
                                std::string& qyid, std::string& params) {
    const std::string xzqhdm = GetParamValue(params, "XZQHDM");
    return WithStore(params, [&](CompanyStore& store, std::string& error) {
        if (Trim(nsrsbh).empty() || Trim(nsrmc).empty()) {
            error = "纳税人识别号和纳税人名称不能为空。";
            return false;
        }
        int id = 0;
        if (!store.Add(std::string(Trim(nsrsbh)), std::string(Trim(nsrmc)), xzqhdm, id, error))
            return false;
        qyid = std::to_string(id);
        return true;
    });
}

int TCompanyService::DeleteCompany(const std::string& qyid, const std::string&, const std::string&,
                                   std::string& params) {
    return WithStore(params, [&](CompanyStore& store, std::string& error) {
        int id = 0;
        if (!ToId(qyid, id)) {
            error = "企业编号[" + qyid + "]无效。";
            return false;
        }
        if (!store.Remove(id, error))
            return false;
        // The open company that was removed is closed in the frame.
        if (frame::TDataVO* company = frame::GetCompanyInfoVO();
            company && company->GetString("QYID") == qyid)
            frame::CloseCompanyContext();
        return true;
    });
}

Ref<ICompanyListObject> TCompanyService::GetCompanyListObject(int kind) {
    if (kind != 1)
        return {};
    return Ref<ICompanyListObject>(new TCompanyList);
}

}  // namespace kwo::quillon
