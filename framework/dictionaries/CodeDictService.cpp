#include "framework/dictionaries/CodeDictService.h"

#include <type_traits>

#include "framework/dictionaries/AmountCodeDicts.h"
#include "framework/dictionaries/CodeDictIntf.h"
#include "framework/dictionaries/EduPhaseCodeDict.h"
#include "framework/dictionaries/FixedCodeDict.h"
#include "framework/dictionaries/FollowHelpCodeDict.h"
#include "framework/dictionaries/GJDQCodeDict.h"
#include "framework/dictionaries/InterLigentMatchDict.h"
#include "framework/dictionaries/JSGSCodeDict.h"
#include "framework/dictionaries/JZDZCodeDict.h"
#include "framework/dictionaries/ReliefCodeDicts.h"
#include "framework/dictionaries/SDXMCodeDict.h"
#include "framework/dictionaries/XDSLCodeDict.h"
#include "framework/dictionaries/ZHCSCodeDict.h"
#include "framework/dictionaries/ZZLXCodeDict.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// Shown to the user: the installation lacks or spoils a dictionary file.
constexpr int kDictLoadFailed = 1;

}  // namespace

TCodeDictService::TCodeDictService(CodeDictSources sources)
    : sources_(std::make_shared<const CodeDictSources>(std::move(sources))), error_(new TErrorInfo()) {}

// The maker is a template argument, not a std::function, so that asking for a loaded dictionary (every
// row's calculation does) costs no more than the slot's test.
template <class I, class T, class Make>
Ref<I> TCodeDictService::Get(Slot<I>& slot, Make&& make) {
    if (slot.dict)
        return slot.dict;
    try {
        Ref<T> dict = make();
        if (!dict)
            return {};
        dict->Load();
        slot.dict = dict;
        loaded_.push_back(dict.get());
        return slot.dict;
    } catch (const std::exception& e) {
        error_->SetError(kDictLoadFailed, e.what());
        TraceError(std::string("[TCodeDictService]编码字典加载失败：") + e.what());
        return {};
    }
}

template <class I, class T>
Ref<I> TCodeDictService::GetMade(Slot<I>& slot) {
    return Get<I, T>(slot, [this] { return Ref<T>(new T(sources_)); });
}

template <class I>
Ref<I> TCodeDictService::GetTable(Slot<I>& slot, BaseDictSpec spec) {
    using T = std::conditional_t<std::is_same_v<I, IBaseCodeDict>, TBaseCodeDict, TFixedCodeDict<I>>;
    return Get<I, T>(slot, [&] { return Ref<T>(new T(sources_, std::move(spec))); });
}

bool TCodeDictService::CheckDictionaries() {
    std::string failures;
    auto check = [&](bool loaded) {
        if (!loaded)
            failures += (failures.empty() ? "" : "\r\n") + error_->GetErrorMsg();
    };
    check(bool(GetSDXMCodeDict()));
    check(bool(GetZZLXCodeDict()));
    check(bool(GetGJDQCodeDict()));
    check(bool(GetRZSGCYLXCodeDict()));
    check(bool(GetZHCSCodeDict()));
    check(bool(GetJSGSCodeDict()));
    check(bool(GetXDSLCodeDict()));
    check(bool(GetJMXXYHCodeDict()));
    check(bool(GetJMXXCodeDict()));
    check(bool(GetHZSBKTXXCodeDict()));
    check(bool(GetYXLZJZECodeDict()));
    check(bool(GetSIFUCodeDict()));
    check(bool(GetFollowHelpCodeDict()));
    check(bool(GetXZQHDMCodeDict()));
    check(bool(GetJZDZCodeDict()));
    check(bool(GetZXFJKCCodeDict()));
    check(bool(GetEduPhaseCodeDict()));
    check(bool(GetRelationShipCodeDict()));
    check(bool(GetJXJYLXCodeDict()));
    check(bool(GetJNRYZYZGCodeDict()));
    check(bool(GetZYJSRYZYZGCodeDict()));
    check(bool(GetFWZSLXCodeDict()));
    check(bool(GetDKFSCodeDict()));
    check(bool(GetCZFLXCodeDict()));
    check(bool(GetNSRSFCodeDict()));
    check(bool(GetSYLRFTFSCodeDict()));
    check(bool(GetZFZJDKJECodeDict()));
    check(bool(GetZIWUCodeDict()));
    check(bool(GetXELICodeDict()));
    check(bool(GetZIYECodeDict()));
    check(bool(GetNSRZTCodeDict()));
    check(bool(GetNSRXBCodeDict()));
    check(bool(GetBanksCodeDict()));
    check(bool(GetXTCSCodeDict()));
    check(bool(GetSSSYCodeDict()));
    check(bool(GetFQBALXCodeDict()));
    check(bool(GetDYBASBLBCodeDict()));
    check(bool(GetDYBASJLBCodeDict()));
    check(bool(GetDYBAJSCGCodeDict()));
    check(bool(GetTaxDeductCodeDict()));
    if (failures.empty())
        return true;
    error_->SetError(kDictLoadFailed, failures);
    return false;
}

void TCodeDictService::UpdateAllDict(int) {
    for (LoadableDict* dict : loaded_) {
        try {
            dict->Load();
        } catch (const std::exception& e) {
            // The dictionary keeps the data it had.
            error_->SetError(kDictLoadFailed, e.what());
            TraceError(std::string("[TCodeDictService.UpdateAllDict]") + e.what());
        }
    }
}

bool TCodeDictService::HasPZBNewRecords() {
    Ref<IDBMechanism> db = sources_->database ? sources_->database() : Ref<IDBMechanism>();
    if (!db || !db->TableExists("PZB_NEW"))
        return false;
    Ref<IDBQuery> query = db->NewQuery();
    if (!query || !query->OpenSQL("SELECT 1 FROM PZB_NEW LIMIT 1"))
        return false;
    return !query->IsEof();
}

Ref<ISDXMCodeDict> TCodeDictService::GetSDXMCodeDict() {
    return GetMade<ISDXMCodeDict, TSDXMCodeDict>(sdxm_);
}

Ref<IZZLXCodeDict> TCodeDictService::GetZZLXCodeDict() {
    return GetMade<IZZLXCodeDict, TZZLXCodeDict>(zzlx_);
}

Ref<IGJDQCodeDict> TCodeDictService::GetGJDQCodeDict() {
    return GetMade<IGJDQCodeDict, TGJDQCodeDict>(gjdq_);
}

Ref<IRZSGCYLXCodeDict> TCodeDictService::GetRZSGCYLXCodeDict() {
    return GetTable(rzsgcylx_, {"任职受雇从业类型", "RZSGCYLX.txt", {"10", "21", "22", "29"}, {}, false});
}

Ref<IZHCSCodeDict> TCodeDictService::GetZHCSCodeDict() {
    return GetMade<IZHCSCodeDict, TZHCSCodeDict>(zhcs_);
}

Ref<IJSGSCodeDict> TCodeDictService::GetJSGSCodeDict() {
    return Get<IJSGSCodeDict, TJSGSCodeDict>(jsgs_, [this]() -> Ref<TJSGSCodeDict> {
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        Ref<IZHCSCodeDict> standards = GetZHCSCodeDict();
        if (!items || !standards)
            return {};  // the error record names the dictionary that failed
        return Ref<TJSGSCodeDict>(new TJSGSCodeDict(sources_, items, standards));
    });
}

Ref<IXDSLCodeDict> TCodeDictService::GetXDSLCodeDict() {
    return GetMade<IXDSLCodeDict, TXDSLCodeDict>(xdsl_);
}

Ref<IJMXXYHCodeDict> TCodeDictService::GetJMXXYHCodeDict() {
    return GetMade<IJMXXYHCodeDict, TJMXXYHCodeDict>(jmxxyh_);
}

Ref<IJMXXCodeDict> TCodeDictService::GetJMXXCodeDict() {
    return GetMade<IJMXXCodeDict, TJMXXCodeDict>(jmxx_);
}

Ref<IHZSBKTXXCodeDict> TCodeDictService::GetHZSBKTXXCodeDict() {
    return GetMade<IHZSBKTXXCodeDict, THZSBKTXXCodeDict>(hzsbktxx_);
}

Ref<IYXLZJZECodeDict> TCodeDictService::GetYXLZJZECodeDict() {
    return GetMade<IYXLZJZECodeDict, TYXLZJZECodeDict>(yxlzjze_);
}

Ref<ISIFUCodeDict> TCodeDictService::GetSIFUCodeDict() {
    return GetTable(sifu_, {"是否", "SIFU.txt", {"1", "0"}, {}, false});
}

Ref<IFollowHelpCodeDict> TCodeDictService::GetFollowHelpCodeDict() {
    return GetMade<IFollowHelpCodeDict, TFollowHelpCodeDict>(followHelp_);
}

Ref<IInterLigentMatchDict> TCodeDictService::GetInterLigentMatchDict() {
    if (!match_.dict) {
        Ref<TInterLigentMatchDict> dict(new TInterLigentMatchDict());
        if (sources_->matchMemory)
            dict->SetMemory(sources_->matchMemory().get());
        match_.dict = dict;
    }
    return match_.dict;
}

Ref<IXZQHDMCodeDict> TCodeDictService::GetXZQHDMCodeDict() {
    return GetTable(xzqhdm_, {"行政区划", "XZQHDM.txt", {"1100", "3100"}, {}, false});
}

Ref<IJZDZCodeDict> TCodeDictService::GetJZDZCodeDict() {
    return GetMade<IJZDZCodeDict, TJZDZCodeDict>(jzdz_);
}

Ref<IZXFJKCCodeDict> TCodeDictService::GetZXFJKCCodeDict() {
    return GetTable(
        zxfjkc_,
        {"专项附加扣除类型", "ZXFJKC.txt", {"0201", "0202", "0203", "0204", "0205", "0206"}, {}, false});
}

Ref<IEduPhaseCodeDict> TCodeDictService::GetEduPhaseCodeDict() {
    return GetMade<IEduPhaseCodeDict, TEduPhaseCodeDict>(eduPhase_);
}

Ref<IRelationShipCodeDict> TCodeDictService::GetRelationShipCodeDict() {
    return GetTable(
        relationShip_,
        {"与纳税人关系", "RelationShip.txt", {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, {}, false});
}

Ref<IJXJYLXCodeDict> TCodeDictService::GetJXJYLXCodeDict() {
    return GetTable(jxjylx_, {kEducationKindCaption, "JXJYLX.txt", {"10", "21", "22"}, {}, false});
}

Ref<IJNRYZYZGCodeDict> TCodeDictService::GetJNRYZYZGCodeDict() {
    return GetTable(jnryzyzg_, {"技能人员职业资格", "JNRYZYZG.txt", {}, {}, false});
}

Ref<IZYJSRYZYZGCodeDict> TCodeDictService::GetZYJSRYZYZGCodeDict() {
    return GetTable(zyjsryzyzg_, {"专业技术人员职业资格", "ZYJSRYZYZG.txt", {}, {}, false});
}

Ref<IFWZSLXCodeDict> TCodeDictService::GetFWZSLXCodeDict() {
    return GetTable(fwzslx_,
                    {kHouseCertificateKindCaption, "FWZSLX.txt", {"01", "02", "03", "04"}, {}, false});
}

Ref<IDKFSCodeDict> TCodeDictService::GetDKFSCodeDict() {
    return GetTable(dkfs_, {"贷款方式", "DKFS.txt", {"1", "2", "3"}, {}, false});
}

Ref<ICZFLXCodeDict> TCodeDictService::GetCZFLXCodeDict() {
    return GetTable(czflx_, {"住房租赁出租方类型", "CZFLX.txt", {"0", "1"}, {}, false});
}

Ref<INSRSFCodeDict> TCodeDictService::GetNSRSFCodeDict() {
    return GetTable(nsrsf_, {"纳税人身份", "NSRSF.txt", {"10", "20"}, {}, false});
}

Ref<ISYLRFTFSCodeDict> TCodeDictService::GetSYLRFTFSCodeDict() {
    return GetTable(sylrftfs_, {"赡养老人分摊方式", "SYLRFTFS.txt", {"1", "2", "3"}, {}, false});
}

Ref<IZFZJDKJECodeDict> TCodeDictService::GetZFZJDKJECodeDict() {
    return GetMade<IZFZJDKJECodeDict, TZFZJDKJECodeDict>(zfzjdkje_);
}

Ref<IBaseCodeDict> TCodeDictService::GetZIWUCodeDict() {
    return GetTable(ziwu_, {"职务", "ZIWU.txt", {}, {}, false});
}

Ref<IBaseCodeDict> TCodeDictService::GetXELICodeDict() {
    return GetTable(xeli_, {"学历", "XELI.txt", {}, {}, false});
}

Ref<IBaseCodeDict> TCodeDictService::GetZIYECodeDict() {
    return GetTable(ziye_, {"职业", "ZIYE.txt", {}, {}, false});
}

Ref<IBaseCodeDict> TCodeDictService::GetNSRZTCodeDict() {
    return GetTable(nsrzt_, {"人员状态", "NSRZT.txt", {"0", "1"}, {}, false});
}

Ref<IBaseCodeDict> TCodeDictService::GetNSRXBCodeDict() {
    return GetTable(nsrxb_, {"性别", "NSRXB.txt", {"1", "2"}, {}, false});
}

Ref<IBaseCodeDict> TCodeDictService::GetBanksCodeDict() {
    return GetTable(banks_, {"银行", "Banks.txt", {}, {}, false});
}

Ref<IXTCSCodeDict> TCodeDictService::GetXTCSCodeDict() {
    return GetTable(xtcs_, {"系统参数", "XTCS.txt", {"qzsbbs", "GZ_SFYZCXKG", "sbcsqz"}, {}, false});
}

Ref<ISSSYCodeDict> TCodeDictService::GetSSSYCodeDict() {
    return GetTable(sssy_, {"涉税事由", "SSSY.txt", {}, {}, false});
}

Ref<IFQBALXCodeDict> TCodeDictService::GetFQBALXCodeDict() {
    return GetTable(fqbalx_, {"分期备案类型", "FQBALX.txt", {"1", "2", "3"}, {}, false});
}

Ref<IDYBASBLBCodeDict> TCodeDictService::GetDYBASBLBCodeDict() {
    return GetTable(
        dybasblb_, {"递延纳税申报类型", "DYBASBLB.txt", {"DYBA01", "DYBA02", "DYBA03", "DYBA04"}, {}, false});
}

Ref<IDYBASJLBCodeDict> TCodeDictService::GetDYBASJLBCodeDict() {
    return GetTable(dybasjlb_, {"递延纳税数据类型",
                                "DYBASJLB.txt",
                                {"DYBA0101", "DYBA0102", "DYBA0103", "DYBA0201", "DYBA0202", "DYBA0203",
                                 "DYBA0301", "DYBA0401"},
                                {},
                                false});
}

Ref<IDYBAJSCGCodeDict> TCodeDictService::GetDYBAJSCGCodeDict() {
    return GetTable(
        dybajscg_,
        {"递延纳税备案技术成果类型", "DYBAJSCG.txt", {"0", "1", "2", "3", "4", "5", "6"}, {}, false});
}

Ref<ITaxDeductCodeDict> TCodeDictService::GetTaxDeductCodeDict() {
    return GetTable(taxDeduct_, {"专项扣除", "TaxDeduct.txt", {}, {}, false});
}

}  // namespace kwo
