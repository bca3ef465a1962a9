#pragma once
// A declaring module's declaration manager over the declaring road: the module's interface `Intf`
// (an IKWO_DeclareRoadOf its record interface) answered by one road made with the module's description.
// The module adds what is its own: its checks (CanDeclare) and operations.

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "declaring/DeclareManagerCore.h"
#include "declaring/DeclareRoadIntf.h"
#include "framework/module/Trace.h"

namespace kwo {

template <class Intf>
class TDeclareRoadManager : public Extends<TDeclareRoadManager<Intf>, TBusinessObject, Intf> {
    using RecordIntf = typename Intf::RecordIntf;

  public:
    explicit TDeclareRoadManager(const TDeclareModule& module)
        : road_(module), error_(road_.GetErrorInfo()) {}

    int Init() override { return road_.Init(); }
    std::string GetSDYF() override { return road_.GetSDYF(); }
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<IKWO_DeclareInfo> GetCurrentDeclareInfo() override { return road_.GetCurrentDeclareInfo(); }
    void SetSDYF(const std::string& sdyf) override { road_.SetSDYF(sdyf); }
    int SaveDeclareInfo(IKWO_DeclareInfo* info) override { return road_.SaveDeclareInfo(info); }
    Ref<IKWO_DeclareInfos> NewDeclareInfos() override {
        return Ref<IKWO_DeclareInfos>(new TKWO_DeclareInfos);
    }
    Ref<RecordIntf> NewDeclareInfo() override { return AsRecord(road_.NewDeclareInfo()); }
    Ref<RecordIntf> LoadData(const std::string& sdyf) override { return AsRecord(road_.LoadData(sdyf)); }
    int LoadData(Ref<IKWO_DeclareInfos>& list) override { return road_.LoadData(list); }
    bool IsDeclared() override { return road_.IsDeclared(); }
    void ClearCurrentDeclareInfo() override { road_.ClearCurrentDeclareInfo(); }

    int Declare(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return road_.Declare(info, progress);
    }
    int MakeDeclareFiles(IKWO_DeclareInfo* info, std::vector<std::string>& files,
                         IProgressView* progress) override {
        return road_.MakeFiles(info, files, progress);
    }
    int FeedBack(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return road_.FeedBack(info, progress);
    }
    int StartAmend(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return road_.StartAmend(info, progress);
    }
    int RevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return road_.RevokeAmend(info, progress);
    }
    int InvalidDeclare(IKWO_DeclareInfo* info, IProgressView* progress) override {
        return road_.InvalidDeclare(info, progress);
    }
    bool MayInvalidate(IKWO_DeclareInfo* info) override { return road_.MayInvalidate(info); }
    bool GenerateQueryFile(IKWO_DeclareInfo* info, std::string& fileName, int /*flag*/) override {
        return road_.GenerateQueryFile(info, fileName);
    }

    int DoSaveDeclareInfo(IKWO_DeclareInfo* info, bool autoCreated) {
        return road_.DoSaveDeclareInfo(info, autoCreated);
    }
    bool DeleteDeclareInfo(IKWO_DeclareInfo* info) { return road_.DeleteDeclareInfo(info); }
    bool HasAleadySBInfo(IKWO_DeclareInfo* info) { return road_.HasAleadySBInfo(info); }
    void LogRefusedAction(IKWO_DeclareInfo* info, TDeclareAction action) {
        road_.LogRefusedAction(info, action);
    }
    // Where status changes are published; DeclareStatusTarget() unless set (tests).
    void SetStatusTarget(TDeclareStatusTarget target) { road_.SetStatusTarget(std::move(target)); }

  protected:
    // CanDeclare's answer from the module's checks run under `name`: true with code 1 and "{}" when
    // `checks` passes; false when it fails (it set the reason), and with code 1000001 and "[name]"
    // before the reason when it throws: a check that could not run does not pass.
    template <class F>
    bool AnswerChecks(const char* name, F&& checks) {
        TraceScope trace(name);
        try {
            if (!checks())
                return false;
            error_->SetError(1, "{}");
            return true;
        } catch (const std::exception& e) {
            trace.Error(e.what());
            error_->SetError(1000001, std::string("[") + name + "]" + e.what());
            return false;
        }
    }
    // The current record is there and in a state `declarable` (of the record) allows declaring; false
    // otherwise, with code 1 and "当前申报记录状态不可申报。" for a record in another state.
    template <class P>
    bool CurrentIsDeclarable(P&& declarable) {
        Ref<IKWO_DeclareInfo> current = this->GetCurrentDeclareInfo();
        if (!current)
            return false;
        if (declarable(current.get()))
            return true;
        error_->SetError(1, "当前申报记录状态不可申报。");
        return false;
    }

    static Ref<RecordIntf> AsRecord(const Ref<IKWO_DeclareInfo>& record) {
        if constexpr (std::is_same_v<RecordIntf, IKWO_DeclareInfo>)
            return record;
        else
            return Query<RecordIntf>(record.get());
    }

    TDeclareManagerCore road_;
    Ref<IErrorInfo> error_;
};

}  // namespace kwo
