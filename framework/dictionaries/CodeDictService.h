#pragma once
// The code dictionary service: creates and loads each dictionary at its first use and keeps it.

#include <functional>
#include <memory>
#include <vector>

#include "framework/dictionaries/BaseCodeDict.h"
#include "framework/dictionaries/CodeDictServiceIntf.h"

namespace kwo {

class TCodeDictService : public Implements<TCodeDictService, ICodeDictService> {
  public:
    explicit TCodeDictService(CodeDictSources sources);

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    bool CheckDictionaries() override;
    void UpdateAllDict(int reserved) override;
    bool HasPZBNewRecords() override;

    Ref<ISDXMCodeDict> GetSDXMCodeDict() override;
    Ref<IZZLXCodeDict> GetZZLXCodeDict() override;
    Ref<IGJDQCodeDict> GetGJDQCodeDict() override;
    Ref<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict() override;
    Ref<IZHCSCodeDict> GetZHCSCodeDict() override;
    Ref<IJSGSCodeDict> GetJSGSCodeDict() override;
    Ref<IXDSLCodeDict> GetXDSLCodeDict() override;
    Ref<IJMXXYHCodeDict> GetJMXXYHCodeDict() override;
    Ref<IJMXXCodeDict> GetJMXXCodeDict() override;
    Ref<IHZSBKTXXCodeDict> GetHZSBKTXXCodeDict() override;
    Ref<IYXLZJZECodeDict> GetYXLZJZECodeDict() override;
    Ref<ISIFUCodeDict> GetSIFUCodeDict() override;
    Ref<IFollowHelpCodeDict> GetFollowHelpCodeDict() override;
    Ref<IInterLigentMatchDict> GetInterLigentMatchDict() override;
    Ref<IXZQHDMCodeDict> GetXZQHDMCodeDict() override;
    Ref<IJZDZCodeDict> GetJZDZCodeDict() override;
    Ref<IZXFJKCCodeDict> GetZXFJKCCodeDict() override;
    Ref<IEduPhaseCodeDict> GetEduPhaseCodeDict() override;
    Ref<IRelationShipCodeDict> GetRelationShipCodeDict() override;
    Ref<IJXJYLXCodeDict> GetJXJYLXCodeDict() override;
    Ref<IJNRYZYZGCodeDict> GetJNRYZYZGCodeDict() override;
    Ref<IZYJSRYZYZGCodeDict> GetZYJSRYZYZGCodeDict() override;
    Ref<IFWZSLXCodeDict> GetFWZSLXCodeDict() override;
    Ref<IDKFSCodeDict> GetDKFSCodeDict() override;
    Ref<ICZFLXCodeDict> GetCZFLXCodeDict() override;
    Ref<INSRSFCodeDict> GetNSRSFCodeDict() override;
    Ref<ISYLRFTFSCodeDict> GetSYLRFTFSCodeDict() override;
    Ref<IZFZJDKJECodeDict> GetZFZJDKJECodeDict() override;
    Ref<IBaseCodeDict> GetZIWUCodeDict() override;
    Ref<IBaseCodeDict> GetXELICodeDict() override;
    Ref<IBaseCodeDict> GetZIYECodeDict() override;
    Ref<IBaseCodeDict> GetNSRZTCodeDict() override;
    Ref<IBaseCodeDict> GetNSRXBCodeDict() override;
    Ref<IBaseCodeDict> GetBanksCodeDict() override;
    Ref<IXTCSCodeDict> GetXTCSCodeDict() override;
    Ref<ISSSYCodeDict> GetSSSYCodeDict() override;
    Ref<IFQBALXCodeDict> GetFQBALXCodeDict() override;
    Ref<IDYBASBLBCodeDict> GetDYBASBLBCodeDict() override;
    Ref<IDYBASJLBCodeDict> GetDYBASJLBCodeDict() override;
    Ref<IDYBAJSCGCodeDict> GetDYBAJSCGCodeDict() override;
    Ref<ITaxDeductCodeDict> GetTaxDeductCodeDict() override;

  private:
    template <class I>
    struct Slot {
        Ref<I> dict;
    };
    // The slot's dictionary, made by `make` and loaded at the first call; empty with the reason in
    // the error record when it cannot load.
    template <class I, class T, class Make>
    Ref<I> Get(Slot<I>& slot, Make&& make);
    // A dictionary of the class T made from the sources alone.
    template <class I, class T>
    Ref<I> GetMade(Slot<I>& slot);
    template <class I>
    Ref<I> GetTable(Slot<I>& slot, BaseDictSpec spec);

    std::shared_ptr<const CodeDictSources> sources_;
    Ref<IErrorInfo> error_;
    std::vector<LoadableDict*> loaded_;  // held by the slots

    Slot<ISDXMCodeDict> sdxm_;
    Slot<IZZLXCodeDict> zzlx_;
    Slot<IGJDQCodeDict> gjdq_;
    Slot<IRZSGCYLXCodeDict> rzsgcylx_;
    Slot<IZHCSCodeDict> zhcs_;
    Slot<IJSGSCodeDict> jsgs_;
    Slot<IXDSLCodeDict> xdsl_;
    Slot<IJMXXYHCodeDict> jmxxyh_;
    Slot<IJMXXCodeDict> jmxx_;
    Slot<IHZSBKTXXCodeDict> hzsbktxx_;
    Slot<IYXLZJZECodeDict> yxlzjze_;
    Slot<ISIFUCodeDict> sifu_;
    Slot<IFollowHelpCodeDict> followHelp_;
    Slot<IInterLigentMatchDict> match_;
    Slot<IXZQHDMCodeDict> xzqhdm_;
    Slot<IJZDZCodeDict> jzdz_;
    Slot<IZXFJKCCodeDict> zxfjkc_;
    Slot<IEduPhaseCodeDict> eduPhase_;
    Slot<IRelationShipCodeDict> relationShip_;
    Slot<IJXJYLXCodeDict> jxjylx_;
    Slot<IJNRYZYZGCodeDict> jnryzyzg_;
    Slot<IZYJSRYZYZGCodeDict> zyjsryzyzg_;
    Slot<IFWZSLXCodeDict> fwzslx_;
    Slot<IDKFSCodeDict> dkfs_;
    Slot<ICZFLXCodeDict> czflx_;
    Slot<INSRSFCodeDict> nsrsf_;
    Slot<ISYLRFTFSCodeDict> sylrftfs_;
    Slot<IZFZJDKJECodeDict> zfzjdkje_;
    Slot<IBaseCodeDict> ziwu_, xeli_, ziye_, nsrzt_, nsrxb_, banks_;
    Slot<IXTCSCodeDict> xtcs_;
    Slot<ISSSYCodeDict> sssy_;
    Slot<IFQBALXCodeDict> fqbalx_;
    Slot<IDYBASBLBCodeDict> dybasblb_;
    Slot<IDYBASJLBCodeDict> dybasjlb_;
    Slot<IDYBAJSCGCodeDict> dybajscg_;
    Slot<ITaxDeductCodeDict> taxDeduct_;
};

}  // namespace kwo
