// Records of a special-deduction download: each kind's judging and statements over a record the input
// gives (the first byte picks the kind and the road), in both modes against a small stored state.

#include "deductions/exchange/UnitRecords.h"
#include "payees/manager/NsrItem.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const char* const kinds[] = {"0201", "0202", "0203", "0204", "0205", "0206"};
    const std::string kind = kinds[data[0] % 6];
    const std::string text(kwo::fuzz::Bytes(data + 1, size - 1));
    kwo::ZXFJKCRecordEnv env;
    env.agent = 7;
    env.newRowId = [] { return std::string("W"); };
    env.newSerial = [] { return std::string("S"); };
    env.clean = [](const std::string& t) { return t; };
    kwo::Ref<kwo::TNsrItem> payee(new kwo::TNsrItem);
    payee->SetNSRID("N1");
    std::vector<kwo::ZXFJKCEntry> batch;
    std::string message;
    for (bool full : {false, true}) {
        kwo::ZXFJKCStoredState state;
        state.full = full;
        state.details["C1"] = "2019-01-01 00:00:00";
        state.heads.insert(kind + "_N1");
        kwo::ZXFJKCUnitRecords(env, state).Deal(kind, payee.get(), text, batch, message);
    }
    // The person road takes the same text as a list of records.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_array()) {
        kwo::ZXFJKCPersonRecords person(env);
        kwo::ZXFJKCEntry entry;
        person.DealZFDKKCInfo(payee.get(), list, entry, message);
        person.DealZFZJKCInfo(payee.get(), list, entry, message);
        person.DealZNJYKCInfo(payee.get(), list, entry, message);
        person.DealSYLRKCInfo(payee.get(), list, entry, message);
        person.DealXueLKCInfo(payee.get(), list, true, "", entry, message);
        person.DealFXueLKCInfo(payee.get(), list, "", entry, message);
    }
    return 0;
}
