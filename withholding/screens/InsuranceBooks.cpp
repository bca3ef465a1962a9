// The two insurance managers as the schedule screens ask them: one template for what the managers
// share by name, and each kind's own rows, checks, saving and export beside it.

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/screens/InsuranceSchedule.h"
#include "withholding/screens/ScheduleParts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

template <class Manager, class Summary, class SummaryList>
class BookBase : public InsuranceBook {
  public:
    BookBase(const InsuranceKind& kind, Ref<Manager> manager) : kind_(kind), manager_(std::move(manager)) {}

    const InsuranceKind& Kind() const override { return kind_; }
    IErrorInfo* Error() override {
        error_ = manager_->GetErrorInfo();
        return error_.get();
    }
    Ref<IItems> Summaries() override { return manager_->GetSummaryItems(); }
    Ref<IItems> ZeroList() override { return manager_->GetZeroList(); }
    int ClearZeroList() override { return manager_->ClearZeroList(); }
    int CountWithItems() override {
        Ref<SummaryList> list = manager_->GetSummaryItems();
        return list ? list->CountWithItems() : 0;
    }
    Amount SumBQKCJE() override {
        Ref<SummaryList> list = manager_->GetSummaryItems();
        return list ? list->SumItemsBQKCJE() : Amount();
    }
    Ref<IBusinessObject> NewSummary() override { return manager_->NewSummaryItem(); }
    void CopySummary(IBusinessObject* into, IBusinessObject* from) override {
        if (Ref<Summary> target = Query<Summary>(into))
            target->Assign(Query<Summary>(from).get());
    }
    Ref<INsrItem> Payee(IBusinessObject* summary) override {
        Ref<Summary> s = Query<Summary>(summary);
        return s ? s->GetNsrItem() : Ref<INsrItem>();
    }
    Amount BXHJ(IBusinessObject* summary) override {
        Ref<Summary> s = Query<Summary>(summary);
        return s ? s->GetBXHJ() : Amount();
    }
    int TXZT(IBusinessObject* summary) override {
        Ref<Summary> s = Query<Summary>(summary);
        return s ? s->GetTXZT() : 1;
    }
    int Import(const std::string& file, Ref<IItems>& summaries) override {
        Ref<SummaryList> list = manager_->NewSummaryItems();
        const int result = manager_->ImportObjectsFromFile(file, list, UIProgress().get());
        summaries = list;
        return result;
    }
    int SaveImported(IItems* summaries) override {
        Ref<IUIService> ui = GetUIService();
        Ref<IProgressView> progress = ui ? ui->GetProgressView() : Ref<IProgressView>();
        return manager_->SaveObjects(Query<SummaryList>(summaries).get(), "SAVETYPE=INSERT;", progress.get());
    }

  protected:
    const InsuranceKind& kind_;
    Ref<Manager> manager_;
    Ref<IErrorInfo> error_;
};

class HealthBook
    : public BookBase<IKWO_YKYJ_SYJKBXManager, IKWO_YKYJ_SYJKBXSummaryItem, IKWO_YKYJ_SYJKBXSummaryItems> {
  public:
    using BookBase::BookBase;

    int Init(const std::string& month) override { return manager_->Init(month, 0, true); }
    Ref<IItems> Rows(IBusinessObject* summary) override {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = Query<IKWO_YKYJ_SYJKBXSummaryItem>(summary);
        return s ? s->GetSYJKBXItems() : Ref<IItems>();
    }
    Ref<IBusinessObject> NewRow(IBusinessObject* summary, const std::string& month) override {
        Ref<IKWO_YKYJ_SYJKBXSummaryItem> s = Query<IKWO_YKYJ_SYJKBXSummaryItem>(summary);
        Ref<IKWO_YKYJ_SYJKBXItem> row = manager_->NewItem();
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        row->SetKJYWRID(s ? s->GetKJYWRID() : 0);
        row->SetSYSBM("");
        row->SetSDYF(month);
        if (funcs) {
            row->SetQSRQ(funcs->MonthFirstDay(month));
            row->SetZZRQ(funcs->MonthLastDay(month));
        }
        row->SetNDBF(Amount());
        row->SetYDBF(Amount());
        row->SetBQKCJE(Amount());
        row->SetBZ("");
        row->SetSJLY(0);
        if (s && s->GetNsrItem())
            row->SetNsrItem(s->GetNsrItem().get());
        return row;
    }
    void CopyRow(IBusinessObject* into, IBusinessObject* from) override {
        if (Ref<IKWO_YKYJ_SYJKBXItem> target = Query<IKWO_YKYJ_SYJKBXItem>(into))
            target->Assign(Query<IKWO_YKYJ_SYJKBXItem>(from).get());
    }
    int Verify(IBusinessObject* summary, std::string& field) override {
        return manager_->VerifyObject(Query<IKWO_YKYJ_SYJKBXSummaryItem>(summary).get(), field, true);
    }
    int Save(IBusinessObject* summary) override {
        return manager_->SaveObject(Query<IKWO_YKYJ_SYJKBXSummaryItem>(summary).get());
    }
    int Export(const std::string& file) override {
        Ref<IKWO_YKYJ_SYJKBXItems> all = manager_->NewItems();
        Ref<IKWO_YKYJ_SYJKBXSummaryItems> list = manager_->GetSummaryItems();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYJKBXItems> rows = list->GetSummaryItem(i)->GetSYJKBXItems();
            for (int k = 0; rows && k < rows->GetCount(); ++k)
                all->Add(rows->GetItem(k).get());
        }
        return manager_->ExportObjectsToFile(file, all.get(), nullptr);
    }
};

class PensionBook
    : public BookBase<IKWO_YKYJ_SYYLBXManager, IKWO_YKYJ_SYYLBXSummaryItem, IKWO_YKYJ_SYYLBXSummaryItems> {
  public:
    using BookBase::BookBase;

    int Init(const std::string& month) override { return manager_->Init(month, true); }
    Ref<IItems> Rows(IBusinessObject* summary) override {
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> s = Query<IKWO_YKYJ_SYYLBXSummaryItem>(summary);
        return s ? s->GetSYYLBXItems() : Ref<IItems>();
    }
    Ref<IBusinessObject> NewRow(IBusinessObject* summary, const std::string& month) override {
        Ref<IKWO_YKYJ_SYYLBXSummaryItem> s = Query<IKWO_YKYJ_SYYLBXSummaryItem>(summary);
        Ref<IKWO_YKYJ_SYYLBXItem> row = manager_->NewItem();
        row->SetKJYWRID(s ? s->GetKJYWRID() : 0);
        row->SetSBKCYF_Q(s ? s->GetSDYF() : month);
        row->SetSBKCYF_Z(s ? s->GetSDYF() : month);
        row->SetSDYF(month);
        row->SetSYYLZHBH("");
        row->SetBSJYM("");
        row->SetNDBF(Amount());
        row->SetYDBF(Amount());
        row->SetBQKCJE(Amount());
        row->SetSJLY(0);
        if (s && s->GetNsrItem())
            row->SetNsrItem(s->GetNsrItem().get());
        return row;
    }
    void CopyRow(IBusinessObject* into, IBusinessObject* from) override {
        if (Ref<IKWO_YKYJ_SYYLBXItem> target = Query<IKWO_YKYJ_SYYLBXItem>(into))
            target->Assign(Query<IKWO_YKYJ_SYYLBXItem>(from).get());
    }
    int Verify(IBusinessObject* summary, std::string& field) override {
        return manager_->VerifyObject(Query<IKWO_YKYJ_SYYLBXSummaryItem>(summary).get(), field, "");
    }
    int Save(IBusinessObject* summary) override {
        return manager_->SaveObject(Query<IKWO_YKYJ_SYYLBXSummaryItem>(summary).get());
    }
    int Export(const std::string& file) override {
        Ref<IKWO_YKYJ_SYYLBXItems> all = manager_->NewItems();
        Ref<IKWO_YKYJ_SYYLBXSummaryItems> list = manager_->GetSummaryItems();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            Ref<IKWO_YKYJ_SYYLBXItems> rows = list->GetSummaryItem(i)->GetSYYLBXItems();
            for (int k = 0; rows && k < rows->GetCount(); ++k)
                all->Add(rows->GetItem(k).get());
        }
        return manager_->ExportObjects(file, all.get(), nullptr);
    }
};

}  // namespace

std::unique_ptr<InsuranceBook> MakeInsuranceBook(const InsuranceKind& kind) {
    Ref<IKWO_YKYJ_CategoryManager> category = Category();
    if (!category)
        return nullptr;
    if (&kind == &HealthInsuranceKind()) {
        Ref<IKWO_YKYJ_SYJKBXManager> manager = category->GetSYJKBXManager();
        return manager ? std::make_unique<HealthBook>(kind, manager) : nullptr;
    }
    Ref<IKWO_YKYJ_SYYLBXManager> manager = category->GetSYYLBXManager();
    return manager ? std::make_unique<PensionBook>(kind, manager) : nullptr;
}

}  // namespace kwo::ykyjscreens
