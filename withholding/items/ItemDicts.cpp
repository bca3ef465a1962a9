#include "withholding/items/ItemDicts.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "withholding/items/CategoryAccess.h"

namespace kwo {

namespace {

Ref<ITaxItemDicts>& Installed() {
    static Ref<ITaxItemDicts> dicts;
    return dicts;
}

}  // namespace

Ref<ITaxItemDicts> GetItemDicts() {
    Ref<ITaxItemDicts>& dicts = Installed();
    if (!dicts)
        dicts = Ref<ITaxItemDicts>(new TCodeDictItemDicts);
    return dicts;
}

void SetItemDicts(ITaxItemDicts* dicts) {
    Installed() = Ref<ITaxItemDicts>(dicts);
}

ItemDictsHold::ItemDictsHold() : held_(GetItemDicts()) {
    if (auto* view = dynamic_cast<TCodeDictItemDicts*>(held_.get()))
        view->HoldRules();
}

ItemDictsHold::~ItemDictsHold() {
    if (auto* view = dynamic_cast<TCodeDictItemDicts*>(held_.get()))
        view->ReleaseRules();
}

Amount TItemDictsTable::NoCeiling() {
    return Amount::FromUnits(99'999'999'999'999'999);
}

std::string TItemDictsTable::GetSDXMName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"0101", kRegularWageItemName},
        {"0103", kBonusItemName},
        {"0108", kSeveranceItemName},
        {"0109", kEquityIncentiveItemName},
        {"0110", "年金领取"},
        {"0111", kEarlyRetirementItemName},
        {"0401", kGeneralLabourItemName},
        {"0402", "保险营销员劳务报酬所得"},
        {"0403", "证券经纪人劳务报酬所得"},
        {"0499", kOtherLabourItemName},
        {"0501", "稿酬所得"},
        {"0601", kRoyaltiesItemName},
    };
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

std::string TItemDictsTable::GetRZSGCYLXName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"10", "雇员"}, {"21", kInsuranceAgentKindName}, {"22", kSecuritiesBrokerKindName}, {"29", "其他"}};
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

Amount TItemDictsTable::ValueOf(const MonthValues& values, const std::string& month) {
    // The entry of the latest month not after the asked one ("" holds from the beginning).
    auto it = values.upper_bound(month);
    return it == values.begin() ? Amount() : std::prev(it)->second;
}

Amount TItemDictsTable::GetZXFJKCBZ(const std::string& kind, const std::string& month) {
    auto it = deductionStandards_.find(kind);
    return it == deductionStandards_.end() ? NoCeiling() : ValueOf(it->second, month);
}

Amount TItemDictsTable::GetZHCSBySDYF(const std::string& key, const std::string& month) {
    auto it = parameters_.find(key);
    if (it == parameters_.end())
        return NoCeiling();
    return month.empty() ? it->second.rbegin()->second : ValueOf(it->second, month);
}

std::string TItemDictsTable::GetRentCityClass(const std::string& city) {
    auto it = rentClasses_.find(city);
    return it == rentClasses_.end() ? std::string() : it->second;
}

std::vector<std::pair<Amount, Amount>> TItemDictsTable::GetTableRates(const std::string& table,
                                                                      const std::string&) {
    auto it = tableRates_.find(table);
    return it == tableRates_.end() ? std::vector<std::pair<Amount, Amount>>() : it->second;
}

Amount TItemDictsTable::GetItemSL(const std::string& item, const std::string&) {
    auto it = itemRates_.find(item);
    return it == itemRates_.end() ? Amount::FromYuan(1) : it->second;
}

void TCodeDictItemDicts::HoldRules() {
    std::lock_guard lock(heldMutex_);
    ++holds_;
}

void TCodeDictItemDicts::ReleaseRules() {
    std::lock_guard lock(heldMutex_);
    if (--holds_ == 0)
        held_.clear();
}

template <class Get>
Amount TCodeDictItemDicts::Held(const std::string& key, Get ask) {
    {
        std::lock_guard lock(heldMutex_);
        if (holds_ == 0)
            return ask();
        if (auto it = held_.find(key); it != held_.end())
            return it->second;
    }
    const Amount value = ask();
    std::lock_guard lock(heldMutex_);
    if (holds_ > 0)
        held_.emplace(key, value);
    return value;
}

template <class Get, class Fallback>
auto TCodeDictItemDicts::Ask(const char* what, Get get, Fallback fallback) {
    try {
        if (HasServiceFactory())
            return get();
    } catch (const std::exception& e) {
        TraceError(std::string("[TCodeDictItemDicts.") + what + "]" + e.what());
    }
    return fallback(*fixed_);
}

#define KWO_SDXM_CODE(NAME, DICT_CODE)                            \
    std::string TCodeDictItemDicts::NAME() {                      \
        return Ask(                                               \
            #NAME, [] { return GetSDXMCodeDict()->DICT_CODE(); }, \
            [](TItemDictsTable& t) { return t.NAME(); });         \
    }
KWO_SDXM_CODE(GetZCGZXJDM, GetZCGZXJDM)
KWO_SDXM_CODE(GetQNJDM, GetQNJDM)
KWO_SDXM_CODE(GetJCLDHTDM, GetJCLDHTDM)
KWO_SDXM_CODE(GetGQJLDM, GetGQJLDM)
KWO_SDXM_CODE(GetNJLQDM, GetNJLQDM)
KWO_SDXM_CODE(GetTQTXDM, GetCode0111)
KWO_SDXM_CODE(GetYBLWBCDM, GetYBLWBCDM)
KWO_SDXM_CODE(GetBXYXYDM, GetBXYXYDM)
KWO_SDXM_CODE(GetZQJJRDM, GetZQJJRDM)
KWO_SDXM_CODE(GetQTLWBCDM, GetQTLWBCDM)
KWO_SDXM_CODE(GetGCSDDM, GetGCSDDM)
KWO_SDXM_CODE(GetTXQSYFDM, GetTXQSYFDM)
#undef KWO_SDXM_CODE

std::string TCodeDictItemDicts::GetSDXMName(const std::string& code) {
    return Ask(
        "GetSDXMName", [&] { return GetSDXMCodeDict()->GetNameByCode(code); },
        [&](TItemDictsTable& t) { return t.GetSDXMName(code); });
}

std::string TCodeDictItemDicts::GetBXYXYCode() {
    return Ask(
        "GetBXYXYCode", [] { return GetRZSGCYLXCodeDict()->GetBXYXYCode(); },
        [](TItemDictsTable& t) { return t.GetBXYXYCode(); });
}

std::string TCodeDictItemDicts::GetZQJJRCode() {
    return Ask(
        "GetZQJJRCode", [] { return GetRZSGCYLXCodeDict()->GetZQJJRCode(); },
        [](TItemDictsTable& t) { return t.GetZQJJRCode(); });
}

std::string TCodeDictItemDicts::GetRZSGCYLXName(const std::string& code) {
    return Ask(
        "GetRZSGCYLXName", [&] { return GetRZSGCYLXCodeDict()->GetNameByCode(code); },
        [&](TItemDictsTable& t) { return t.GetRZSGCYLXName(code); });
}

Amount TCodeDictItemDicts::GetYZSFYKCS() {
    return Ask(
        "GetYZSFYKCS",
        [] {
            // The module's month, which its declaration manager keeps: every new wage row asks, and the
            // dictionary's own "current month" would be read from the database each time.
            const std::string month = GetKWO_YKYJ_CategoryManager()->GetDeclareManager()->GetSDYF();
            return month.empty() ? GetZHCSCodeDict()->GetYZSFYKCS()
                                 : GetZHCSCodeDict()->GetYZSFYKCSBySDYF(month);
        },
        [](TItemDictsTable& t) { return t.GetYZSFYKCS(); });
}

Amount TCodeDictItemDicts::GetYZSFYKCSBySDYF(const std::string& month) {
    return Ask(
        "GetYZSFYKCSBySDYF", [&] { return GetZHCSCodeDict()->GetYZSFYKCSBySDYF(month); },
        [&](TItemDictsTable& t) { return t.GetYZSFYKCSBySDYF(month); });
}

namespace {

// The composite parameters give a ceiling of 0.00 while the bureau gave no local average wage: then no
// ceiling is known, and a row is not held to one (a ceiling of 0.00 would refuse every contribution).
Amount KnownCeiling(Amount ceiling) {
    return ceiling > Amount() ? ceiling : TItemDictsTable::NoCeiling();
}

}  // namespace

Amount TCodeDictItemDicts::GetZYKCGJJBySDYF(const std::string& month) {
    return Held("GJJ" + month, [&] {
        return Ask(
            "GetZYKCGJJBySDYF", [&] { return KnownCeiling(GetZHCSCodeDict()->GetZYKCGJJBySDYF(month)); },
            [&](TItemDictsTable& t) { return t.GetZYKCGJJBySDYF(month); });
    });
}

Amount TCodeDictItemDicts::GetZYKCNJBySDYF(const std::string& month) {
    return Held("NJ" + month, [&] {
        return Ask(
            "GetZYKCNJBySDYF", [&] { return KnownCeiling(GetZHCSCodeDict()->GetZYKCNJBySDYF(month)); },
            [&](TItemDictsTable& t) { return t.GetZYKCNJBySDYF(month); });
    });
}

Amount TCodeDictItemDicts::GetDDZGNDPJGZ() {
    return Held("PJGZ", [&] {
        return Ask(
            "GetDDZGNDPJGZ", [] { return GetZHCSCodeDict()->GetDDZGNDPJGZ(); },
            [](TItemDictsTable& t) { return t.GetDDZGNDPJGZ(); });
    });
}

Amount TCodeDictItemDicts::GetZXFJKCBZ(const std::string& kind, const std::string& month) {
    return Ask(
        "GetZXFJKCBZ", [&] { return GetZHCSCodeDict()->GetZXFJKCBZ(kind, month); },
        [&](TItemDictsTable& t) { return t.GetZXFJKCBZ(kind, month); });
}

Amount TCodeDictItemDicts::GetZHCSBySDYF(const std::string& key, const std::string& month) {
    return Ask(
        "GetZHCSBySDYF", [&] { return GetZHCSCodeDict()->GetZHCSBySDYF(key, month); },
        [&](TItemDictsTable& t) { return t.GetZHCSBySDYF(key, month); });
}

std::string TCodeDictItemDicts::GetRentCityClass(const std::string& city) {
    return Ask(
        "GetRentCityClass", [&] { return RentCityClass(city); },
        [&](TItemDictsTable& t) { return t.GetRentCityClass(city); });
}

std::vector<std::pair<Amount, Amount>> TCodeDictItemDicts::GetTableRates(const std::string& table,
                                                                         const std::string& month) {
    return Ask(
        "GetTableRates", [&] { return GetJSGSCodeDict()->GetTableRates(table, month); },
        [&](TItemDictsTable& t) { return t.GetTableRates(table, month); });
}

Amount TCodeDictItemDicts::GetItemSL(const std::string& item, const std::string& month) {
    return Ask(
        "GetItemSL", [&] { return GetJSGSCodeDict()->GetItemSL(item, month); },
        [&](TItemDictsTable& t) { return t.GetItemSL(item, month); });
}

}  // namespace kwo
