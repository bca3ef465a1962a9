#pragma once
// The part of a module's list adapter that reads alike whatever the module: the manager's layout,
// lists, pages, title, month, totals and template, its first initialisation, the rows asked for the
// module's row interface, their names, keys, cell texts, tags and save marks, the texts typed under a
// caption or a property, the payees, a column changed over a list of the module's type, the search a
// list's query puts into the manager's condition, the saves by a save type, and the export of some
// rows. A module derives from it with a description of its types and of the names its manager and rows
// give the operations (`Names`), and adds what its manager does its own way (tax, checks, a row's
// save, error texts, import).
//
// `Names` is a TTaxListNames: the module's types and the names of the operations.
// The manager must offer GetSDXM, GetColumnInfos, GetErrorInfo, GetTaxItems, GetPageInfo, NewTaxItems,
// GetTempletFileName, GetQueryCondition, LoadObjects, SaveObjects, ExportObjects, ModifyEntireColumn
// and Init; the row GetXM, GetTagValue and SetTagValue.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "declaring/screens/TaxListRows.h"
#include "declaring/screens/TaxListSource.h"
#include "framework/records/OutputInfo.h"

namespace kwo::ui {

// A module's manager, row and list types; the manager's and row's members that answer whether the
// manager is read, a row's cell text, the text typed under a property and under a caption, a row's key,
// the payees, the kind's title and a new export record; and the module's functions of a manager's month
// totals (`sums(manager)`) and of the income month (`month()`). The payees are traced under
// `payeesTrace`.
template <class ManagerType, class RowType, class ListType, auto inited, auto text, auto setText,
          auto setCaptionText, auto key, auto payees, auto title, auto newExportInfo, auto sums, auto month,
          const char* payeesTrace>
struct TTaxListNames {
    using Manager = ManagerType;
    using Row = RowType;
    using List = ListType;
    static constexpr const char* kPayeesTrace = payeesTrace;
    static bool Inited(Manager& manager) { return (manager.*inited)(); }
    static std::string Text(Manager& manager, Row* row, const std::string& prop) {
        return (manager.*text)(row, prop);
    }
    static bool SetText(Manager& manager, Row* row, const std::string& prop, const std::string& value) {
        return (manager.*setText)(row, prop, value);
    }
    static void SetCaptionText(Manager& manager, Row* row, const std::string& caption,
                               const std::string& value) {
        (manager.*setCaptionText)(row, caption, value);
    }
    static std::string Key(Row& row) { return (row.*key)(); }
    static Ref<INsrItems> Payees(Manager& manager) { return (manager.*payees)(); }
    static std::string Title(Manager& manager) { return (manager.*title)(); }
    static Ref<IExportInfo> NewExportInfo(Manager& manager) { return (manager.*newExportInfo)(); }
    static TDeclareSums Sums(Manager& manager) { return sums(manager); }
    static std::string Month() { return month(); }
};

template <class Names>
class TTaxListSourceOf : public Implements<TTaxListSourceOf<Names>, ITaxListSource> {
    using ManagerType = typename Names::Manager;
    using RowType = typename Names::Row;
    using ListType = typename Names::List;

  public:
    explicit TTaxListSourceOf(Ref<ManagerType> manager)
        : manager_(std::move(manager)), rejected_(manager_->NewTaxItems()) {}

    ManagerType* Manager() const { return manager_.get(); }

    bool GetInited() override { return Names::Inited(*manager_); }
    int Init() override { return Names::Inited(*manager_) ? 0 : manager_->Init(); }
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override {
        if (Ref<RowType> row = Row(item))
            Names::SetCaptionText(*manager_, row.get(), caption, text);
    }
    std::string CellText(IBusinessObject* row, const std::string& propName) override {
        Ref<RowType> item = Row(row);
        return item ? Names::Text(*manager_, item.get(), propName) : std::string();
    }
    std::string RowKey(IBusinessObject* row) override {
        Ref<RowType> item = Row(row);
        return item ? Names::Key(*item) : std::string();
    }
    bool SetCellText(IBusinessObject* row, const std::string& propName, const std::string& text) override {
        Ref<RowType> item = Row(row);
        return item && Names::SetText(*manager_, item.get(), propName, text);
    }
    int RateList(IBusinessObject* row, std::string& list, int& defaultIndex) override {
        Ref<RowType> item = Row(row);
        // Asked with no name the row answers its own rates (a named list is another one, the treaty's).
        list.clear();
        defaultIndex = 0;
        return item ? item->GetSLList(list, defaultIndex) : -1;
    }
    std::vector<TTaxListPayee> Payees() override {
        return ListPayees(Names::Payees(*manager_).get(), Names::kPayeesTrace);
    }
    std::string Title() override { return Names::Title(*manager_); }
    std::string SDYF() override { return Names::Month(); }
    std::string SDXM() override { return manager_->GetSDXM(); }
    TDeclareSums Sums() override { return Names::Sums(*manager_); }

    Ref<IColumnInfos> GetColumnInfos() override { return manager_->GetColumnInfos(); }
    bool IsTaxItem(IInterface* row) override { return static_cast<bool>(Query<RowType>(row)); }
    Ref<IErrorInfo> GetErrorInfo() override { return manager_->GetErrorInfo(); }
    void SetTagValue(IBusinessObject* item, const std::string& key, const std::string& value) override {
        if (Ref<RowType> row = Row(item))
            row->SetTagValue(key, value);
    }

    Ref<IItems> RejectedRows() override { return Ref<IItems>(rejected_.get()); }
    Ref<IItems> AllRows() override { return Ref<IItems>(manager_->GetTaxItems().get()); }
    Ref<IPageInfo> Pages() override { return manager_->GetPageInfo(); }
    Ref<IItems> NewRows() override { return Ref<IItems>(manager_->NewTaxItems().get()); }
    std::string RowName(IBusinessObject* row) override {
        Ref<RowType> item = Row(row);
        return item ? item->GetXM() : std::string();
    }
    bool RowSaved(IBusinessObject* row) override {
        Ref<RowType> item = Row(row);
        return item && item->GetTagValue("SAVERESULT") == "1";
    }
    int ModifyColumn(IItems* rows, const std::string& op, const std::string& value,
                     const std::string& caption) override {
        return manager_->ModifyEntireColumn(TaxItems(rows).get(), op, nullptr, value, caption);
    }
    std::string TemplateFile() override { return manager_->GetTempletFileName(); }

    // The saves by the manager's save type: the given rows, the rows deleted, the month cleared, the
    // imported rows inserted.
    int SaveObjects(IItems* items, const std::string& params) override { return Save(items, params); }
    int DeleteRows(IItems* rows) override { return Save(rows, "SAVETYPE=DELETE;"); }
    int ClearMonth() override { return Save(nullptr, "SAVETYPE=DELFFYF;"); }
    int SaveImported(IItems* rows) override { return Save(rows, "SAVETYPE=INSERT;"); }
    int Export(IItems* rows, const std::string& fileName, int fileKind) override {
        return manager_->ExportObjects(
            ExportOf(Names::NewExportInfo(*manager_), rows, fileName, fileKind).get(), nullptr);
    }

  protected:
    static Ref<RowType> Row(IBusinessObject* row) { return RowAs<RowType>(row); }
    // The rows as a list of the manager's type.
    Ref<ListType> TaxItems(IItems* rows) {
        return TypedRows<ListType, RowType>(rows, [this] { return manager_->NewTaxItems(); });
    }
    // Saves the rows (none: an empty list) under the save type in `params`; the manager may rewrite its
    // copy of the parameters.
    int Save(IItems* rows, const std::string& params) {
        std::string text = params;
        return manager_->SaveObjects(TaxItems(rows).get(), text, nullptr);
    }
    // The manager's new export record (`info`) for the rows into a file of the kind.
    Ref<IExportInfo> ExportOf(Ref<IExportInfo> info, IItems* rows, const std::string& fileName,
                              int fileKind) {
        info->SetFileName(fileName);
        info->SetFileType(fileKind);
        info->SetItems(TaxItems(rows).get());
        return info;
    }
    // Loads the rows the query finds, the refused ones into `RejectedRows`; `narrow` adds the module's
    // own terms to the manager's condition.
    template <class Narrow>
    int LoadQueried(const TTaxListQuery& query, bool checkPayees, Narrow&& narrow) {
        rejected_->Clear();
        auto condition = manager_->GetQueryCondition();
        condition->ResetTaxCondition(false);
        narrow(*condition);
        condition->SetGH(query.gh);
        condition->SetXM(query.xm);
        condition->SetZZHM(query.zzhm);
        if (query.sfjclsgl >= 0)
            condition->SetSFJCLSGL(static_cast<uint8_t>(query.sfjclsgl));
        condition->SetOrder(query.orderProp, query.orderAscending);
        return manager_->LoadObjects(nullptr, true, rejected_.get(), nullptr, condition.get(), checkPayees);
    }

    Ref<ManagerType> manager_;
    Ref<ListType> rejected_;
};

}  // namespace kwo::ui
