#include "withholding/managers/SheetImport.h"

#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowTexts.h"
#include "declaring/rows/SheetImportImpl.h"
#include "framework/core/TextCodec.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/DeductionCaps.h"

namespace kwo {

namespace {

// The equity-incentive price columns keep four decimals.
bool IsPriceColumn(const std::string& path) {
    for (const char* p :
         {"GPQQXQGPMGJG", "GPQQZFMGSQJG", "GPZZXQRGPJG", "GPZZSQRGPJG", "XZXGPDJRJG", "XZXGPJJZJG"})
        if (path == p)
            return true;
    return false;
}

// What the import asks of a withholding manager.
class Host : public SheetImportHost<IKWO_YKYJ_TaxItem> {
  public:
    explicit Host(IItemManagerParts& m) : m_(m) {}

    IErrorInfo* ImportError() override { return m_.GetErrorInfo().get(); }
    IColumnInfos* ImportLayout() override { return m_.GetColumnInfos().get(); }
    std::string ImportItemCode(const std::string& cell, std::string& error) override {
        const std::string own = m_.GetSDXM();
        Ref<ITaxItemDicts> dicts = GetItemDicts();
        auto codeOf = [](const std::string& text) {
            if (text.empty())
                return std::string();
            Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
            const std::string code = dict->GetCodeByName(text);
            return code.empty() && dict->IndexOfCode(text) >= 0 ? text : code;
        };
        if (own == dicts->GetYBLWBCDM() || own == dicts->GetBXYXYDM()) {
            std::string code = codeOf(cell);
            if (code.empty())
                error = cell.empty() ? kMissingItemText : UnsupportedItemText(cell);
            return code;
        }
        if (own == "0100") {
            std::string code = codeOf(cell);
            return code.empty() ? dicts->GetZCGZXJDM() : code;
        }
        return own;
    }
    int ImportNewRow(Ref<IKWO_YKYJ_TaxItem>& row, const std::string& sdxm) override {
        return m_.NewTaxItem(row, sdxm);
    }
    std::string ImportOwnItem() override { return m_.GetSDXM(); }
    int ImportBind(IKWO_YKYJ_TaxItem* row, const std::string& key, int rowNumber) override {
        if (m_.UpdateNsrInfo(key, row, rowNumber, false) != 0)
            return -1;
        m_.DoCompleteTaxItem(row);
        return 0;
    }
    int ImportColumnOfCaption(const std::string& caption) override { return m_.ColumnOfCaption(caption); }
    void ImportSetCell(IKWO_YKYJ_TaxItem* row, int column, const std::string& text) override {
        m_.SetCellText(row, column, text);
    }
    // The tax-free part of a severance payment is filled in when the sheet leaves it out. (An equity
    // incentive's earlier figures of the year the row's import calculation fills.)
    bool ImportTakesCell(IKWO_YKYJ_TaxItem* row, const std::string& path, const std::string& cell,
                         bool mapped) override {
        // Only this column depends on the row's item: the others are decided without it (asked for
        // every mapped cell of every row: compared by length first).
        if (std::string_view(path) != "MSSD")
            return mapped && !cell.empty();
        if (row->GetSDXM() == GetItemDicts()->GetJCLDHTDM())
            return true;
        return mapped && !cell.empty();
    }
    int ImportDigits(const std::string& path) override {
        return IsPriceColumn(path) && m_.IsSupportedSDXM(GetItemDicts()->GetGQJLDM()) ? 4 : 2;
    }
    void ImportCalc(IKWO_YKYJ_TaxItem* row) override { row->Calc("SAVETYPE=IMPORT_EXCEL;"); }
    bool ImportUniqueByPayee() override { return m_.SingleRowPerPayee(); }
    int ImportVerify(IKWO_YKYJ_TaxItem* row, const std::string& rowId) override {
        return m_.VerifyObject(row, rowId);
    }

  private:
    IItemManagerParts& m_;
};

}  // namespace

template class SheetImportOf<IKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItems>;
template void AddRowError<IKWO_YKYJ_TaxItem>(IKWO_YKYJ_TaxItem*, const std::string&, const std::string&, int);

int ImportSheet(IItemManagerParts& manager, IProgressView* view, const std::string& fileName,
                IKWO_YKYJ_TaxItems* good, const std::vector<ImportColumn>& mapping, bool reread,
                IKWO_YKYJ_TaxItems* errors, ImportCounts& counts) {
    // Reading and checking the rows writes nothing: the agent's rules, the payees' deduction records
    // and the payees the rows bind to stand through the import.
    const ItemDictsHold rules;
    const DeductionRecordsHold records;
    struct ScopeHold {
        IItemManagerParts& m;
        explicit ScopeHold(IItemManagerParts& manager) : m(manager) { m.HoldBindingScope(true); }
        ~ScopeHold() { m.HoldBindingScope(false); }
        ScopeHold(const ScopeHold&) = delete;
        ScopeHold& operator=(const ScopeHold&) = delete;
    } scope(manager);
    Host host(manager);
    SheetImportOf<IKWO_YKYJ_TaxItem, IKWO_YKYJ_TaxItems> import(host, view);
    const int result = import.Run(fileName, good, mapping, reread, errors);
    counts = import.Counts();
    return result;
}

}  // namespace kwo
