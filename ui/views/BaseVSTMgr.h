#pragma once
// The grids of an import's result: the imported records page by page, each row showing the values read
// from its file row in the template's columns (an amount as the lists show it, "15,000.00") and the file
// row number; a faulty cell is shaded with an error mark and its error shows in a balloon while the
// pointer rests on it.
//
// Every record carries two JSON texts: its errors (by property, file row and message) and its file
// values (by column). The three kinds of record lists differ only in the keys of those texts.

#include <QAbstractTableModel>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "framework/records/ColumnInfos.h"
#include "framework/records/Items.h"
#include "framework/records/PageInfo.h"
#include "ui/views/ControlMsgHint.h"

namespace kwo::ui {

class TVSTGridViewer;

// The JSON keys of one kind of import record.
struct ImportJsonKeys {
    std::string errorProp;  // the record property holding the error text
    std::string valueProp;  // the record property holding the file values
    std::string propKey, rowKey, messageKey;
    std::string columnKey, valueKey;
};

struct ImportError {
    std::string propName;
    int row = 0;
    std::string message;
};

class IBaseVSTMgr : public IInterface {
  public:
    KWO_INTERFACE("{DBD6927D-3DF0-460B-AC09-ACDD80F535FB}");

    virtual void AttachViewer(TVSTGridViewer* viewer) = 0;
    virtual void RefreshPage() = 0;
    virtual void SetData(IItems* list) = 0;
    virtual void SetColumnInfos(IColumnInfos* columns) = 0;
    virtual Ref<IPageInfo> GetPageInfo() = 0;
    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    virtual Ref<IItems> GetData() = 0;

  protected:
    ~IBaseVSTMgr() = default;
};

class TBaseVSTMgr;

// The table behind a result grid: "序号" and the definitions' columns of the current page.
class TImportResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TImportResultModel(TBaseVSTMgr& manager) : manager_(manager) {}
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    TBaseVSTMgr& manager_;
};

class TBaseVSTMgr : public QObject, public Implements<TBaseVSTMgr, IBaseVSTMgr> {
    Q_OBJECT
  public:
    explicit TBaseVSTMgr(ImportJsonKeys keys);
    ~TBaseVSTMgr() override;

    void AttachViewer(TVSTGridViewer* viewer) override;
    void RefreshPage() override;
    void SetData(IItems* list) override;
    void SetColumnInfos(IColumnInfos* columns) override { columns_ = Ref<IColumnInfos>(columns); }
    Ref<IPageInfo> GetPageInfo() override { return pageInfo_; }
    Ref<IColumnInfos> GetColumnInfos() override { return columns_; }
    Ref<IItems> GetData() override { return list_; }

    // A record of the current page (0-based row), its errors and the text of a cell.
    Ref<IBusinessObject> PageRecord(int row) const;
    std::vector<ImportError> Errors(int row) const;
    // The error of a cell: column 0 ("序号") the record's first error, column c the error about the
    // property of definition c - 1.
    std::optional<ImportError> CellError(int row, int column) const;
    QString CellText(int row, int column) const;
    TImportResultModel* Model() const { return model_; }
    TControlMsgHint* Balloon() const { return balloon_; }
    // What the pointer resting on a cell does.
    void HoverCell(int row, int column);

    static constexpr int kPageSize = 1000;
    static constexpr TColor kErrorShade = 13616633;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ImportJsonKeys keys_;
    Ref<IItems> list_;
    Ref<IPageInfo> pageInfo_;
    Ref<IColumnInfos> columns_;
    TImportResultModel* model_;
    QPointer<TVSTGridViewer> viewer_;
    QPointer<TControlMsgHint> balloon_;
};

// The manager of a list: payee records, withholding tax items or non-resident tax items; null for a
// list of another kind.
Ref<TBaseVSTMgr> CreateBaseVSTMgr(IItems* list, IColumnInfos* columns);
// The keys of the three kinds.
ImportJsonKeys PayeeImportKeys();
ImportJsonKeys TaxItemImportKeys();

}  // namespace kwo::ui
