#include "declaring/DocumentContext.h"

#include <algorithm>
#include <cctype>

#include "framework/core/ItemAmounts.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;

}  // namespace

std::string MaskedDocumentNumber(const std::string& number) {
    const size_t shown = std::min<size_t>(4, number.size());
    return std::string(number.size() - shown, '*') + number.substr(number.size() - shown);
}

void RefuseZeroRate(const std::string& rate, INsrItem* payee) {
    if (rate != "0")
        return;
    TraceError(IllegalRateTrace("姓名：" + (payee ? payee->GetXM() : std::string()) + "，证照类型：" +
                                    (payee ? payee->GetZZLX() : std::string()) + "，证照号码：" +
                                    MaskedDocumentNumber(payee ? payee->GetZZHM() : std::string()),
                                rate));
    throw DocumentFailure(1, kRateZeroText);
}

std::string RateText(Amount sl) {
    return ShortestText(sl / 100);
}

TDocumentContext::TDocumentContext(IDBMechanism* db, int kjywrid, std::string sdyf)
    : db_(db), kjywrid_(kjywrid), sdyf_(std::move(sdyf)) {
    if (!db_)
        throw std::runtime_error("未连接数据库。");
    ITaxNsrManager* manager = GetCachedService(g_nsrManager, kPayeeManagerUnavailableText);
    payees_ = manager->GetAllNsrItems();
    if (!payees_)
        throw std::runtime_error(kPayeeManagerUnavailableText);
    sdxmDict_ = GetSDXMCodeDict();
    zzlxDict_ = GetZZLXCodeDict();
    gjdqDict_ = GetGJDQCodeDict();
}

Ref<INsrItem> TDocumentContext::FindPayee(const std::string& nsrid) {
    return payees_->GetNsrItem(payees_->IndexOfNSRID(nsrid));
}

Ref<INsrItem> TDocumentContext::PayeeOf(const std::string& nsrid, const std::string& operation) {
    Ref<INsrItem> payee = FindPayee(nsrid);
    if (!payee) {
        TraceError(PayeeMissingTrace(operation, nsrid));
        throw DocumentFailure(1, kMissingPayeeText);
    }
    return payee;
}

void TDocumentContext::AddPayeeIdentity(pugi::xml_node row, INsrItem* payee) {
    AddPayeeIdentity(row, payee, payee->GetZZLX(), payee->GetZZHM());
}

void TDocumentContext::AddPayeeIdentity(pugi::xml_node row, INsrItem* payee, const std::string& zzlx,
                                        const std::string& zzhm) {
    AddText(row, "sfzjlxdm", ZzlxDeclarationCode(zzlx));
    AddText(row, "sfzjlxmc", ZzlxName(zzlx));
    AddText(row, "sfzjhm", zzhm);
    const std::string gj = payee ? payee->GetGJ() : std::string();
    AddText(row, "gjhdqszdm", gj);
    AddText(row, "gjhdqmc", CountryName(gj));
    AddText(row, "djxh", payee ? payee->GetDJXH() : std::string());
    AddText(row, "zrrdah", payee ? payee->GetZZRDZDAH() : std::string());
}

void TDocumentContext::AddPayee(pugi::xml_node row, const char* nameElement, INsrItem* payee) {
    AddText(row, nameElement, payee ? std::string(Trim(payee->GetXM())) : std::string());
    if (payee) {
        AddPayeeIdentity(row, payee);
        return;
    }
    for (const char* element : {"sfzjlxdm", "sfzjlxmc", "sfzjhm", "gjhdqszdm", "gjhdqmc", "djxh", "zrrdah"})
        AddText(row, element, std::string());
}

void TDocumentContext::AddIncomeItem(pugi::xml_node row, const std::string& sdxm) {
    AddText(row, "sdxmdm", SdxmDeclarationCode(sdxm));
    AddText(row, "sdxmmc", SdxmName(sdxm));
}

std::string TDocumentContext::PayeeText(const std::string& element, INsrItem* payee) {
    if (element == "sfzjlxdm")
        return ZzlxDeclarationCode(payee->GetZZLX());
    if (element == "sfzjlxmc")
        return ZzlxName(payee->GetZZLX());
    if (element == "sfzjhm")
        return payee->GetZZHM();
    if (element == "gjhdqszdm")
        return payee->GetGJ();
    if (element == "gjhdqmc")
        return CountryName(payee->GetGJ());
    if (element == "djxh")
        return payee->GetDJXH();
    if (element == "zrrdah")
        return payee->GetZZRDZDAH();
    throw std::logic_error("unknown payee element " + element);
}

template <class F>
const std::string& TDocumentContext::Cached(std::unordered_map<std::string, std::string>& cache,
                                            const std::string& key, F lookup) {
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, lookup(key)).first;
    return it->second;
}

const std::string& TDocumentContext::SdxmDeclarationCode(const std::string& sdxm) {
    return Cached(sdxmCodes_, sdxm, [this](const std::string& k) { return sdxmDict_->GetSdxmdmnew(k); });
}

const std::string& TDocumentContext::SdxmName(const std::string& sdxm) {
    return Cached(sdxmNames_, sdxm, [this](const std::string& k) { return sdxmDict_->GetNameByCode(k); });
}

const std::string& TDocumentContext::ZzlxDeclarationCode(const std::string& zzlx) {
    return Cached(zzlxCodes_, zzlx, [this](const std::string& k) { return zzlxDict_->ToNewCode(k); });
}

const std::string& TDocumentContext::ZzlxName(const std::string& zzlx) {
    return Cached(zzlxNames_, zzlx, [this](const std::string& k) { return zzlxDict_->GetNameByCode(k); });
}

const std::string& TDocumentContext::CountryName(const std::string& gj) {
    return Cached(countries_, gj, [this](const std::string& k) { return gjdqDict_->GetNameByCode(k); });
}

}  // namespace kwo
