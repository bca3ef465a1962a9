#include "ui/views/BaseVSTMgr.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTableView>

#include <nlohmann/json.hpp>

#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "ui/views/VSTColumns.h"
#include "ui/views/VSTGridView.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

namespace {

constexpr Guid kNsrItems = Guid::Parse("{6098BC96-829C-43A9-8BEA-EE8616A5F162}");
constexpr Guid kTaxItems = Guid::Parse("{C56E32FE-E601-4984-B9B7-F02C94A72FFD}");
constexpr Guid kFjmTaxItems = Guid::Parse("{03A853D0-2860-4653-9841-2CBBC4784275}");
constexpr Guid kFlsdTaxItems = Guid::Parse("{6F5B8E9A-0C9A-4A4D-9C3F-2E7B1C5D8A31}");

bool Supports(IItems* list, const Guid& iid) {
    void* out = nullptr;
    if (!list || !list->QueryInterface(iid, &out) || !out)
        return false;
    static_cast<IInterface*>(out)->Release();
    return true;
}

nlohmann::json Parse(const std::string& text) {
    if (text.empty())
        return nlohmann::json::array();
    auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_array() ? j : nlohmann::json::array();
}

std::string Text(const nlohmann::json& j, const std::string& key) {
    auto it = j.find(key);
    if (it == j.end())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int Int(const nlohmann::json& j, const std::string& key) {
    auto it = j.find(key);
    if (it == j.end())
        return 0;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_string())
        return std::atoi(it->get<std::string>().c_str());
    return 0;
}

// The columns of decimals and amounts, whose figures the lists group and give two decimals.
bool IsAmountColumn(int columnType) {
    return columnType == 2 || columnType == 3;
}

}  // namespace

ImportJsonKeys PayeeImportKeys() {
    return {"ErrorMsg", "ExcelContent", "propName", "rowId", "errorMsg", "colId", "value"};
}

ImportJsonKeys TaxItemImportKeys() {
    return {"ErrorMsg", "ExcelContent", "PropName", "RowId", "ErrorMsg", "ColId", "Value"};
}

Ref<TBaseVSTMgr> CreateBaseVSTMgr(IItems* list, IColumnInfos* columns) {
    TraceScope trace("TBaseVSTMgrClass.CreateBaseVSTMgr");
    Ref<TBaseVSTMgr> manager;
    if (Supports(list, kNsrItems))
        manager = Ref<TBaseVSTMgr>(new TBaseVSTMgr(PayeeImportKeys()));
    else if (Supports(list, kTaxItems) || Supports(list, kFjmTaxItems) || Supports(list, kFlsdTaxItems))
        manager = Ref<TBaseVSTMgr>(new TBaseVSTMgr(TaxItemImportKeys()));
    if (manager) {
        manager->SetData(list);
        manager->SetColumnInfos(columns);
    }
    return manager;
}

TBaseVSTMgr::TBaseVSTMgr(ImportJsonKeys keys)
    : keys_(std::move(keys)), pageInfo_(new TPageInfo), model_(new TImportResultModel(*this)) {
    model_->setParent(this);
}

TBaseVSTMgr::~TBaseVSTMgr() {
    delete balloon_;
}

void TBaseVSTMgr::SetData(IItems* list) {
    list_ = Ref<IItems>(list);
    pageInfo_->InitWithPageList(list, kPageSize);
}

Ref<IBusinessObject> TBaseVSTMgr::PageRecord(int row) const {
    if (!list_ || row < 0)
        return nullptr;
    const int index = pageInfo_->GetPageSize() * std::max(0, pageInfo_->GetPageIndex() - 1) + row;
    return Query<IBusinessObject>(list_->GetItem(index));
}

std::vector<ImportError> TBaseVSTMgr::Errors(int row) const {
    std::vector<ImportError> out;
    auto record = PageRecord(row);
    if (!record)
        return out;
    for (const auto& e : Parse(record->GetPropTextByName(keys_.errorProp)))
        if (e.is_object())
            out.push_back({Text(e, keys_.propKey), Int(e, keys_.rowKey), Text(e, keys_.messageKey)});
    return out;
}

std::optional<ImportError> TBaseVSTMgr::CellError(int row, int column) const {
    const auto errors = Errors(row);
    // "序号" is faulty when the record's first error is about the whole row.
    if (column == 0)
        return errors.empty() || !errors.front().propName.empty() ? std::nullopt
                                                                  : std::optional(errors.front());
    auto info = columns_ ? columns_->GetItem(column - 1) : nullptr;
    if (!info)
        return std::nullopt;
    for (const auto& e : errors)
        if (e.propName == info->GetPropName())
            return e;
    return std::nullopt;
}

QString TBaseVSTMgr::CellText(int row, int column) const {
    auto record = PageRecord(row);
    if (!record)
        return {};
    const auto error = CellError(row, column);
    if (column == 0) {
        const auto errors = Errors(row);
        if (!errors.empty())
            return QString::fromStdString((errors.front().propName.empty() ? "  " : "") +
                                          std::to_string(errors.front().row));
        return QString::number(row + 1);
    }
    std::string value;
    for (const auto& v : Parse(record->GetPropTextByName(keys_.valueProp)))
        if (v.is_object() && Int(v, keys_.columnKey) == column - 1) {
            value = Text(v, keys_.valueKey);
            break;
        }
    const QString mark = error ? QStringLiteral("  ") : QString();
    // An amount the file holds reads as every list shows amounts ("15,000.00"); what is no amount reads
    // as the file has it, so that the clerk finds it there.
    auto info = columns_ ? columns_->GetItem(column - 1) : nullptr;
    if (info && IsAmountColumn(info->GetColumnType()))
        if (const std::optional<Amount> amount =
                Amount::Parse(QString::fromStdString(value).trimmed().toStdString()))
            return mark + FormatAmountText(*amount);
    return mark + QString::fromStdString(value);
}

void TBaseVSTMgr::AttachViewer(TVSTGridViewer* viewer) {
    viewer_ = viewer;
    if (!viewer)
        return;
    QTableView* view = viewer->Frame()->vstMain;
    view->setModel(model_);
    view->horizontalHeader()->show();
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    viewer->Options().ShowFooter = false;
    viewer->Options().Sortable = false;
    viewer->ApplyOptions();
    view->setColumnWidth(0, 50);
    for (int i = 0; columns_ && i < columns_->GetCount(); ++i)
        if (auto info = columns_->GetItem(i)) {
            view->setColumnWidth(i + 1, info->GetWidth());
            view->setColumnHidden(i + 1, !info->GetVisible());
        }
}

void TBaseVSTMgr::RefreshPage() {
    model_->Reset();
    if (viewer_)
        for (int i = 0; columns_ && i < columns_->GetCount(); ++i)
            if (auto info = columns_->GetItem(i))
                viewer_->Frame()->vstMain->setColumnHidden(i + 1, !info->GetVisible());
}

void TBaseVSTMgr::HoverCell(int row, int column) {
    const auto error = row >= 0 ? CellError(row, column) : std::nullopt;
    if (!error || !viewer_) {
        if (balloon_) {
            balloon_->deleteLater();
            balloon_ = nullptr;
        }
        return;
    }
    QTableView* view = viewer_->Frame()->vstMain;
    if (!balloon_) {
        balloon_ = new TControlMsgHint(view);
        balloon_->SetBKColor(15956792);
        balloon_->SetFontColor(clWhite);
        balloon_->SetFoneSize(12);
    }
    QRect cell = view->visualRect(model_->index(row, column));
    cell.moveTopLeft(view->viewport()->mapToGlobal(cell.topLeft()));
    balloon_->ShowAtRect(cell, QString::fromStdString(error->message), false, 0);
}

bool TBaseVSTMgr::eventFilter(QObject* watched, QEvent* event) {
    if (viewer_ && watched == viewer_->Frame()->vstMain->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex index =
                viewer_->Frame()->vstMain->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            HoverCell(index.isValid() ? index.row() : -1, index.column());
        } else if (event->type() == QEvent::Leave) {
            HoverCell(-1, -1);
        }
    }
    return QObject::eventFilter(watched, event);
}

int TImportResultModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    auto info = manager_.GetPageInfo();
    const int count = info->GetRecordCount();
    const int page = std::max(1, info->GetPageIndex());
    return std::clamp(count - info->GetPageSize() * (page - 1), 0, info->GetPageSize());
}

int TImportResultModel::columnCount(const QModelIndex& parent) const {
    auto columns = manager_.GetColumnInfos();
    return parent.isValid() ? 0 : 1 + (columns ? columns->GetCount() : 0);
}

QVariant TImportResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return manager_.CellText(index.row(), index.column());
        case Qt::BackgroundRole:
            return manager_.CellError(index.row(), index.column())
                       ? QVariant(ToQColor(TBaseVSTMgr::kErrorShade))
                       : QVariant();
        case Qt::DecorationRole:
            return manager_.CellError(index.row(), index.column()) ? QVariant(ErrorIconImage()) : QVariant();
        default:
            return {};
    }
}

QVariant TImportResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return QStringLiteral("序号");
    auto columns = manager_.GetColumnInfos();
    auto info = columns ? columns->GetItem(section - 1) : nullptr;
    return info ? QString::fromStdString(info->GetCaption()) : QVariant();
}

}  // namespace kwo::ui
