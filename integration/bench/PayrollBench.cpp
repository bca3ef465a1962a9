// The integration host's two hot paths beside the work underneath them, in one run over a real
// database: 10,000 wage rows through khdId 8 beside the wage manager's own check and save of the same
// rows, and the list of 100,000 payees through khdId 1 beside building the same JSON with nlohmann-json
// directly. Run by hand or by scripts/bench: payroll_bench [payees] [rows].

#include <cstdio>
#include <string>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "integration/testing/PayrollProgram.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "testing/BenchSupport.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/managers/ItemManagerIntf.h"

using kwo::Ref;
using kwo_bench::Check;
using kwo_bench::Clock;
using kwo_bench::Seconds;
using namespace payroll_test;

namespace {

constexpr const char* kAgent = "91110000MA01BENCH7";

std::string Number(int i) {
    // A valid birth date and a three-digit serial for each payee.
    const int d = i / 999;
    char first17[32];
    std::snprintf(first17, sizeof first17, "110105%04d%02d%02d%03d", 1950 + d / 336 % 50, d / 28 % 12 + 1,
                  d % 28 + 1, i % 999 + 1);
    return IdCard(std::string(first17, 17));
}

json Row(int i) {
    return {{"name", "员工" + std::to_string(i)}, {"identificationType", "201"},
            {"identificationNo", Number(i)},      {"payment", 10000 + i % 5000},
            {"endowmentInsurance", 800},          {"childrenDeduct", 2000}};
}

}  // namespace

int main(int argc, char** argv) {
    const int payeeCount = argc > 1 ? std::stoi(argv[1]) : 100000;
    const int rowCount = argc > 2 ? std::stoi(argv[2]) : 10000;
    const fs::path dir = kwo_test::NewTestFolder("payroll-bench");
    Check(!dir.empty(), "test folder");
    kwo_test::SetHubEnvironment(dir, "payroll");
    const fs::path host = MakeInstallation(dir / "install");
    PayrollProgram program;
    std::string error;
    Check(program.Bind(host, error), "bind: " + error);
    auto event = [&](int khdId, json members) {
        members["khdId"] = khdId;
        members["nsrsbh"] = kAgent;
        members["sdyf"] = "2024-06";
        return program.Event(members);
    };
    Check(event(1, {}).value("messageCode", "") == "10000202", "first event");

    // The agent and its payees, stored as the client stores them.
    kwo::IServiceFactory* factory = kwo::GetServiceFactory();
    Ref<kwo::IGlobalVars> hub = factory->Find<kwo::IGlobalVars>();
    Ref<kwo::IDBMechanism> db = hub->GetDBMechanism();
    Check(db && db->NewCommand()->ExecSQL(
                    std::string("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, NSRSBH) "
                                "VALUES (7, '") +
                    kAgent + "', '基准测试单位', '" + kAgent + "')"),
          "agent");
    Ref<kwo::ITaxNsrManager> payees = factory->Find<kwo::ITaxNsrManager>();
    if (!payees)
        payees = factory->Create<kwo::ITaxNsrManager>();
    Check(static_cast<bool>(payees), "payee manager");
    factory->RegisterService(kwo::ITaxNsrManager::IID, payees.get());
    payees->SetContext(db.get(), 7);
    std::string params;
    Check(payees->Init(params, nullptr) == 0, "payees init");
    Ref<kwo::INsrItems> list = payees->NewNsrItems();
    for (int i = 0; i < payeeCount; ++i) {
        Ref<kwo::INsrItem> p = payees->NewNsrItem();
        payees->SetFieldText(p.get(), "XM", "员工" + std::to_string(i));
        payees->SetFieldText(p.get(), "ZZLX", "201");
        payees->SetFieldText(p.get(), "ZZHM", Number(i));
        p->DeriveFromProp("ZZHM");
        payees->SetFieldText(p.get(), "GJ", "156");
        payees->SetFieldText(p.get(), "LXDH", "13800138000");
        payees->SetFieldText(p.get(), "RZSGRQ", "2024-01-01");
        list->AddNsrItem(p.get());
    }
    const int saved = payees->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0);
    Check(saved == 0, "payees (" + std::to_string(saved) + "): " + payees->GetErrorInfo()->GetErrorMsg());
    db->Close();
    Check(event(1, {{"mode", "1"}}).value("success", false), "agent entry");

    // 10,000 wage rows through the host.
    json rows = json::array();
    for (int i = 0; i < rowCount; ++i)
        rows.push_back(Row(i));
    kwo_bench::PeakSince peak;
    auto began = Clock::now();
    json written = event(8, {{"sdxm", "0101"}, {"taxList", rows}});
    const double hostRows = Seconds(began);
    const long hostRowsKiB = peak.KiB();
    Check(written == json({{"success", true}}), [&] { return "khdId 8: " + written.dump().substr(0, 400); });

    // The same rows through the wage manager: made, filled, checked and saved in one transaction.
    db = hub->GetDBMechanism();
    Check(db->NewCommand()->ExecSQL("DELETE FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "delete rows");
    Ref<kwo::IKWO_YKYJ_CategoryManager> category = factory->Find<kwo::IKWO_YKYJ_CategoryManager>();
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerGZXJ());
    Ref<kwo::IBaseFuncs> funcs = factory->FindNamed<kwo::IBaseFuncs>("Default");
    peak.Restart();
    began = Clock::now();
    Ref<kwo::IKWO_YKYJ_TaxItems> items = wages->NewTaxItems();
    Ref<kwo::INsrItems> all = payees->GetAllNsrItems();
    for (int i = 0; i < rowCount; ++i) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        Check(wages->NewTaxItem(row, "0101") == 0, "row");
        row->SetNsrItem(all->GetNsrItem(all->FindByDocument("201", Number(i))).get());
        row->SetSDYF("202406");
        row->SetQSRQ(funcs->MonthFirstDay("202406"));
        row->SetZZRQ(funcs->MonthLastDay("202406"));
        row->SetSJLY(3000);
        row->SetPropTextByName("SRE", std::to_string(10000 + i % 5000));
        row->SetPropTextByName("BQZXKC.JBYLAOBXF", "800");
        row->SetPropTextByName("BQZXFJKC.ZNJYZC", "2000");
        row->Calc("");
        wages->VerifyObject(row.get(), "");
        items->Add(row.get());
    }
    db->BeginTrans();
    Check(wages->SaveObjects(items.get(), "SAVETYPE=INSERT;", nullptr) == 0, "SaveObjects");
    db->CommitTrans();
    const double managerRows = Seconds(began);
    const long managerRowsKiB = peak.KiB();
    db->Close();

    // 100,000 payees listed through the host, beside the same JSON built directly.
    peak.Restart();
    began = Clock::now();
    const std::string listed =
        program.Send(json({{"khdId", 1}, {"nsrsbh", kAgent}, {"sdyf", "2024-06"}}).dump(), false);
    const double hostList = Seconds(began);
    const long hostListKiB = peak.KiB();
    json answer = json::parse(listed);
    Check(answer["data"]["employeeList"].size() == static_cast<size_t>(payeeCount), "khdId 1");
    std::vector<std::vector<std::pair<std::string, std::string>>> plain;
    for (const json& p : answer["data"]["employeeList"]) {
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [k, v] : p.items())
            members.emplace_back(k, v.get<std::string>());
        plain.push_back(std::move(members));
    }
    peak.Restart();
    began = Clock::now();
    json direct = json::array();
    for (const auto& members : plain) {
        json o;
        for (const auto& [k, v] : members)
            o[k] = v;
        direct.push_back(std::move(o));
    }
    const std::string built =
        json({{"success", true}, {"data", {{"employeeList", direct}}}}).dump(-1, ' ', true);
    const double directList = Seconds(began);
    const long directListKiB = peak.KiB();
    Check(built.size() == listed.size(), "the same JSON");

    // The client's objects go before the host ends the service library they came from.
    items = nullptr;
    wages = nullptr;
    category = nullptr;
    all = nullptr;
    list = nullptr;
    payees = nullptr;
    funcs = nullptr;
    db = nullptr;
    hub = nullptr;
    kwo_bench::Report("integration wage rows (10,000 through khdId 8)", hostRows, managerRows, hostRowsKiB,
                      managerRowsKiB);
    kwo_bench::Report("integration payee list (100,000 through khdId 1)", hostList, directList, hostListKiB,
                      directListKiB);
    std::printf("peak %ld KiB\n", kwo_bench::PeakKiB());
    program.Unbind();
    kwo_test::ClearHubEnvironment(dir);
    return 0;
}
