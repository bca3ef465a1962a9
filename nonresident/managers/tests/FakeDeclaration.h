#pragma once
// Small stand-ins for the non-resident declaration's services the managers use: the category manager
// with a declaration manager whose declared state the test sets and whose re-totals it counts, and the
// summary manager, which keeps each record it is given.

#include <map>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "nonresident/managers/FJMNeighboursIntf.h"

namespace fjm_test {

using kwo::Amount;
using kwo::Ref;

class TFakeSBCBItem : public kwo::Extends<TFakeSBCBItem, kwo::TBusinessObject, kwo::IKWO_FJM_SBCBItem> {
  public:
    struct Figures {
        std::string sdyf, sdxm, kjyf;
        int sbrc = 0, sbrs = 0;
        Amount sre, mssd, ynse, yingkjse, ykjse, ybtse;
    };
    std::string GetKJYF() override { return f.kjyf; }
    int GetSBRC() override { return f.sbrc; }
    int GetSBRS() override { return f.sbrs; }
    Amount GetSRE() override { return f.sre; }
    Amount GetMSSD() override { return f.mssd; }
    Amount GetYNSE() override { return f.ynse; }
    Amount GetYINGKJSE() override { return f.yingkjse; }
    Amount GetYKJSE() override { return f.ykjse; }
    Amount GetYBTSE() override { return f.ybtse; }
    void SetKJYF(const std::string& v) override { f.kjyf = v; }
    void SetSBRC(int v) override { f.sbrc = v; }
    void SetSBRS(int v) override { f.sbrs = v; }
    void SetSRE(Amount v) override { f.sre = v; }
    void SetMSSD(Amount v) override { f.mssd = v; }
    void SetYNSE(Amount v) override { f.ynse = v; }
    void SetYINGKJSE(Amount v) override { f.yingkjse = v; }
    void SetYKJSE(Amount v) override { f.ykjse = v; }
    void SetYBTSE(Amount v) override { f.ybtse = v; }

    Figures f;
};

class TFakeSBCBManager
    : public kwo::Extends<TFakeSBCBManager, kwo::TBusinessObject, kwo::IKWO_FJM_SBCBManager> {
  public:
    int GetSBCBItem(Ref<kwo::IKWO_FJM_SBCBItem>& item, const std::string& sdyf,
                    const std::string& sdxm) override {
        ++fetches;
        Ref<TFakeSBCBItem> copy(new TFakeSBCBItem);
        if (auto it = stored.find(sdyf + "/" + sdxm); it != stored.end())
            copy->f = it->second->f;
        copy->f.sdyf = sdyf;
        copy->f.sdxm = sdxm;
        item = Ref<kwo::IKWO_FJM_SBCBItem>(copy.get());
        return 0;
    }
    int SaveObject(kwo::IKWO_FJM_SBCBItem* item, const std::string&, kwo::IProgressView*) override {
        auto* fake = dynamic_cast<TFakeSBCBItem*>(item);
        Ref<TFakeSBCBItem> copy(new TFakeSBCBItem);
        copy->f = fake->f;
        stored[fake->f.sdyf + "/" + fake->f.sdxm] = copy;
        return 0;
    }
    Ref<kwo::IErrorInfo> GetErrorInfo() override { return error; }

    // The stored record of the month and item; null when none was stored.
    TFakeSBCBItem* Stored(const std::string& sdyf, const std::string& sdxm) {
        auto it = stored.find(sdyf + "/" + sdxm);
        return it == stored.end() ? nullptr : it->second.get();
    }

    std::map<std::string, Ref<TFakeSBCBItem>> stored;
    int fetches = 0;
    Ref<kwo::IErrorInfo> error{new kwo::TErrorInfo};
};

class TFakeDeclareManager
    : public kwo::Extends<TFakeDeclareManager, kwo::TBusinessObject, kwo::IKWO_FJM_DeclareManager> {
  public:
    bool IsDeclared() override { return declared; }
    std::string GetSDYF() override { return "202406"; }
    Ref<kwo::IBusinessObject> GetCurrentDeclareInfo() override { return {}; }
    bool Summarize(kwo::IBusinessObject*, kwo::IErrorInfo*, kwo::IProgressView*) override {
        ++summarized;
        return true;
    }

    bool declared = false;
    int summarized = 0;
};

class TFakeCategoryManager
    : public kwo::Extends<TFakeCategoryManager, kwo::TBusinessObject, kwo::IKWO_FJM_CategoryManager> {
  public:
    Ref<kwo::IKWO_FJM_DeclareManager> GetDeclareManager() override {
        return Ref<kwo::IKWO_FJM_DeclareManager>(declare.get());
    }

    Ref<TFakeDeclareManager> declare{new TFakeDeclareManager};
};

}  // namespace fjm_test
