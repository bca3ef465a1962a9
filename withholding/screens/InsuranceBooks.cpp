// The two insurance managers as the schedule screens ask them: one template for what the managers
// share by name (a summary's rows, their copies, saving and export described by the kind's row types
// and members), and each kind's own initialisation, new rows and checks beside it.

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/UIServiceIntf.h"
#include "withholding/calc/insurance/SYJKBXManagerIntf.h"
#include "withholding/calc/insurance/SYYLBXManagerIntf.h"
#include "withholding/screens/InsuranceSchedule.h"
#include "withholding/screens/ScheduleParts.h"
#include "withholding/screens/ScreenServices.h"

namespace kwo::ykyjscreens {

namespace {

// `Row` and `RowList` are the kind's detail row types, `rowsOf` the summary's member that gives its rows,
// `exportTo(file, rows, progress)` the manager's member that writes rows into a workbook.
template <class Manager, class Summary, class SummaryList, class Row, class RowList, auto rowsOf,
          auto exportTo>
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
    Ref<IItems> Rows(IBusinessObject* summary) override {
        Ref<Summary> s = Query<Summary>(summary);
        return s ? (s.get()->*rowsOf)() : Ref<IItems>();
    }
    void CopyRow(IBusinessObject* into, IBusinessObject* from) override {
        if (Ref<Row> target = Query<Row>(into))
            target->Assign(Query<Row>(from).get());
    }
    int Save(IBusinessObject* summary) override {
        return manager_->SaveObject(Query<Summary>(summary).get());
    }
    // Every summary's rows in one list.
    int Export(const std::string& file) override {
        Ref<RowList> all = manager_->NewItems();
        Ref<SummaryList> list = manager_->GetSummaryItems();
        for (int i = 0; list && i < list->GetCount(); ++i) {
            Ref<RowList> rows = (list->GetSummaryItem(i).get()->*rowsOf)();
            for (int k = 0; rows && k < rows->GetCount(); ++k)
                all->Add(rows->GetItem(k).get());
        }
        return (manager_.get()->*exportTo)(file, all.get(), nullptr);
    }

  protected:
    const InsuranceKind& kind_;
    Ref<Manager> manager_;
    Ref<IErrorInfo> error_;
};

class HealthBook : public BookBase<IKWO_YKYJ_SYJKBXManager, IKWO_YKYJ_SYJKBXSummaryItem,
                                   IKWO_YKYJ_SYJKBXSummaryItems, IKWO_YKYJ_SYJKBXItem, IKWO_YKYJ_SYJKBXItems,
                                   &IKWO_YKYJ_SYJKBXSummaryItem::GetSYJKBXItems,
                                   &IKWO_YKYJ_SYJKBXManager::ExportObjectsToFile> {
  public:
    using BookBase::BookBase;

    int Init(const std::string& month) override { return manager_->Init(month, 0, true); }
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
    int Verify(IBusinessObject* summary, std::string& field) override {
        return manager_->VerifyObject(Query<IKWO_YKYJ_SYJKBXSummaryItem>(summary).get(), field, true);
    }
};

class PensionBook
    : public BookBase<IKWO_YKYJ_SYYLBXManager, IKWO_YKYJ_SYYLBXSummaryItem, IKWO_YKYJ_SYYLBXSummaryItems,
                      IKWO_YKYJ_SYYLBXItem, IKWO_YKYJ_SYYLBXItems,
                      &IKWO_YKYJ_SYYLBXSummaryItem::GetSYYLBXItems, &IKWO_YKYJ_SYYLBXManager::ExportObjects> {
  public:
    using BookBase::BookBase;

    int Init(const std::string& month) override { return manager_->Init(month, true); }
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
    int Verify(IBusinessObject* summary, std::string& field) override {
        return manager_->VerifyObject(Query<IKWO_YKYJ_SYYLBXSummaryItem>(summary).get(), field, "");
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
