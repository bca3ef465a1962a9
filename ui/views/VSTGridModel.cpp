#include "ui/views/VSTGridModel.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

#include "framework/core/TextCodec.h"
#include "ui/kit/KitDrawing.h"
#include "ui/views/ConverionPy.h"
#include "ui/views/GbkEncoder.h"

namespace kwo::ui {

TVSTGridModel::TVSTGridModel(QObject* parent)
    : QAbstractTableModel(parent), valueObject_(new TPropValueObject) {}

void TVSTGridModel::SetValueObject(IPropValueObject* valueObject) {
    // A screen's own value object is asked for every cell; the default one is bypassed for plain names.
    valueObject_ =
        valueObject ? Ref<IPropValueObject>(valueObject) : Ref<IPropValueObject>(new TPropValueObject);
    defaultValueObject_ = valueObject == nullptr;
}

void TVSTGridModel::Reload() {
    beginResetModel();
    objects_.clear();
    if (rows_) {
        objects_.reserve(rows_->size());
        for (const auto& row : *rows_) {
            IBusinessObject* bo = nullptr;
            if (row && row->QueryInterface(IBusinessObject::IID, reinterpret_cast<void**>(&bo)) && bo)
                bo->Release();  // the row list holds it
            objects_.push_back(bo);
        }
    }
    propIndex_.assign(columns_ ? static_cast<size_t>(columns_->Count()) : 0, -2);
    checked_.assign(objects_.size(), 0);
    InvalidateKeys();
    ResetOrder();
    if (!filter_.isEmpty())
        SetFilter(filter_, filterProps_);
    if (sortColumn_ >= 0)
        SortBy(sortColumn_, ascending_);
    endResetModel();
}

void TVSTGridModel::ResetOrder() {
    order_.resize(objects_.size());
    std::iota(order_.begin(), order_.end(), 0);
    viewOf_ = order_;
    page_ = std::clamp(page_, 1, std::max(1, PageCount()));
}

const TVSTColumn* TVSTGridModel::Column(int column) const {
    return columns_ ? columns_->GetItem(column) : nullptr;
}

IBusinessObject* TVSTGridModel::Object(int sourceRow) const {
    return sourceRow >= 0 && static_cast<size_t>(sourceRow) < objects_.size()
               ? objects_[static_cast<size_t>(sourceRow)]
               : nullptr;
}

int TVSTGridModel::PropIndex(int column) const {
    // Rows of one list share a class: the property's index is looked up once, on the first row.
    if (column < 0 || static_cast<size_t>(column) >= propIndex_.size())
        return -1;
    int& cached = propIndex_[static_cast<size_t>(column)];
    if (cached == -2) {
        const TVSTColumn* c = Column(column);
        cached = -1;
        if (c && !c->PropName.isEmpty() && !c->PropName.contains(QLatin1Char('.')) && !objects_.empty() &&
            objects_.front())
            cached = objects_.front()->IndexOfProp(c->PropName.toStdString());
    }
    return cached;
}

PropValue TVSTGridModel::CellValue(int sourceRow, int column) const {
    const TVSTColumn* c = Column(column);
    if (!c || c->PropName.isEmpty() || !rows_ || sourceRow < 0 ||
        static_cast<size_t>(sourceRow) >= rows_->size())
        return {};
    IBusinessObject* bo = Object(sourceRow);
    const int index = defaultValueObject_ ? PropIndex(column) : -1;
    if (bo && index >= 0)
        return bo->GetPropValue(index);
    return valueObject_->GetPropValue((*rows_)[static_cast<size_t>(sourceRow)].get(),
                                      c->PropName.toStdString());
}

std::string TVSTGridModel::RawText(int sourceRow, int column) const {
    const TVSTColumn* c = Column(column);
    if (!c || c->PropName.isEmpty() || !rows_ || sourceRow < 0 ||
        static_cast<size_t>(sourceRow) >= rows_->size())
        return {};
    IBusinessObject* bo = Object(sourceRow);
    const int index = defaultValueObject_ ? PropIndex(column) : -1;
    if (bo && index >= 0)
        return bo->GetPropText(index);
    return valueObject_->GetPropText((*rows_)[static_cast<size_t>(sourceRow)].get(),
                                     c->PropName.toStdString());
}

QString TVSTGridModel::CellText(int viewRow, int column) const {
    const TVSTColumn* c = Column(column);
    if (!c)
        return {};
    const QString text = QString::fromStdString(RawText(SourceRow(viewRow), column));
    if (c->ShowKind == 3)
        return text == QStringLiteral("1") ||
                       text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
                       text == QStringLiteral("是")
                   ? QStringLiteral("是")
                   : QStringLiteral("否");
    return text;
}

bool TVSTGridModel::SortBy(int column, bool ascending) {
    const TVSTColumn* c = Column(column);
    if (!c || c->SortKind >= 3 || c->PropName.isEmpty())
        return false;
    const size_t n = objects_.size();
    if (numberKeys_.size() != propIndex_.size()) {
        numberKeys_.assign(propIndex_.size(), {});
        textKeys_.assign(propIndex_.size(), {});
    }
    beginResetModel();
    sortColumn_ = column;
    ascending_ = ascending;
    auto& order = order_;
    if (c->SortKind == 0) {
        auto& keys = numberKeys_[static_cast<size_t>(column)];
        if (keys.size() != n) {
            keys.resize(n);
            for (size_t i = 0; i < n; ++i)
                keys[i] = PropNumber(CellValue(static_cast<int>(i), column)).value_or(0);
        }
        if (ascending)
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
            });
        else
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                return keys[static_cast<size_t>(b)] < keys[static_cast<size_t>(a)];
            });
    } else if (c->SortKind == 1) {
        // Chinese text sorts by its GBK bytes: the first level of GB2312 is in pinyin order.
        auto& keys = textKeys_[static_cast<size_t>(column)];
        if (keys.size() != n) {
            keys.resize(n);
            TGbkEncoder gbk;
            for (size_t i = 0; i < n; ++i) {
                std::string key = gbk(RawText(static_cast<int>(i), column));
                for (char& ch : key)
                    if (ch >= 'A' && ch <= 'Z')
                        ch = static_cast<char>(ch - 'A' + 'a');
                keys[i] = std::move(key);
            }
        }
        if (ascending)
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
            });
        else
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                return keys[static_cast<size_t>(b)] < keys[static_cast<size_t>(a)];
            });
    } else {
        const std::string prop = AsciiUpper(Trim(c->PropName.toStdString()));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int r = OnCompare ? OnCompare(CellValue(a, column), CellValue(b, column), prop) : 0;
            return ascending ? r < 0 : r > 0;
        });
    }
    for (size_t i = 0; i < order.size(); ++i)
        viewOf_[static_cast<size_t>(order[i])] = static_cast<int>(i);
    endResetModel();
    return true;
}

const std::vector<std::string>& TVSTGridModel::SearchKeys(const QStringList& propNames) {
    if (searchKeys_.size() == objects_.size() && searchKeyProps_ == propNames)
        return searchKeys_;
    searchKeyProps_ = propNames;
    searchKeys_.assign(objects_.size(), {});
    std::vector<int> cols;
    for (const QString& p : propNames)
        if (int i = columns_ ? columns_->IndexOfPropName(p) : -1; i >= 0)
            cols.push_back(i);
    TGbkEncoder gbk;
    for (size_t r = 0; r < objects_.size(); ++r) {
        std::string key;
        for (int c : cols) {
            const std::string text = RawText(static_cast<int>(r), c);
            key += AsciiLower(text);
            for (const auto& initials : PinyinInitialsOfGbk(gbk(text))) {
                key += '\n';
                key += AsciiLower(initials);
            }
            key += '\n';
        }
        searchKeys_[r] = std::move(key);
    }
    return searchKeys_;
}

void TVSTGridModel::SetFilter(const QString& query, const QStringList& propNames) {
    beginResetModel();
    filter_ = query.trimmed();
    filterProps_ = propNames;
    std::vector<int> kept;
    if (filter_.isEmpty()) {
        kept.resize(objects_.size());
        std::iota(kept.begin(), kept.end(), 0);
    } else {
        const std::string q = AsciiLower(filter_.toStdString());
        const auto& keys = SearchKeys(propNames);
        for (size_t r = 0; r < keys.size(); ++r)
            if (keys[r].find(q) != std::string::npos)
                kept.push_back(static_cast<int>(r));
    }
    if (sortColumn_ >= 0 && !order_.empty()) {
        // Keep the sorted order among the rows kept.
        std::vector<char> keep(objects_.size(), 0);
        for (int r : kept)
            keep[static_cast<size_t>(r)] = 1;
        std::vector<int> sorted(objects_.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        if (!viewOf_.empty() && order_.size() == objects_.size())
            sorted = order_;
        kept.clear();
        for (int r : sorted)
            if (keep[static_cast<size_t>(r)])
                kept.push_back(r);
    }
    order_ = std::move(kept);
    viewOf_.assign(objects_.size(), -1);
    for (size_t i = 0; i < order_.size(); ++i)
        viewOf_[static_cast<size_t>(order_[i])] = static_cast<int>(i);
    page_ = 1;
    endResetModel();
}

void TVSTGridModel::SetPageSize(int size) {
    beginResetModel();
    pageSize_ = std::max(0, size);
    page_ = 1;
    endResetModel();
}

void TVSTGridModel::SetPageIndex(int page) {
    beginResetModel();
    page_ = std::clamp(page, 1, std::max(1, PageCount()));
    endResetModel();
}

int TVSTGridModel::PageCount() const {
    if (pageSize_ <= 0)
        return order_.empty() ? 0 : 1;
    return static_cast<int>((order_.size() + static_cast<size_t>(pageSize_) - 1) /
                            static_cast<size_t>(pageSize_));
}

int TVSTGridModel::SourceRow(int viewRow) const {
    if (viewRow < 0)
        return -1;
    const size_t pos =
        static_cast<size_t>(viewRow) + (pageSize_ > 0 ? static_cast<size_t>((page_ - 1) * pageSize_) : 0);
    return pos < order_.size() ? order_[pos] : -1;
}

int TVSTGridModel::ViewRow(int sourceRow) const {
    if (sourceRow < 0 || static_cast<size_t>(sourceRow) >= viewOf_.size() ||
        viewOf_[static_cast<size_t>(sourceRow)] < 0)
        return -1;
    const int pos = viewOf_[static_cast<size_t>(sourceRow)] - (pageSize_ > 0 ? (page_ - 1) * pageSize_ : 0);
    return pos >= 0 && pos < rowCount() ? pos : -1;
}

IInterface* TVSTGridModel::RowObject(int viewRow) const {
    const int r = SourceRow(viewRow);
    return r >= 0 && rows_ ? (*rows_)[static_cast<size_t>(r)].get() : nullptr;
}

void TVSTGridModel::SetChecked(int viewRow, bool checked) {
    const int r = SourceRow(viewRow);
    if (r < 0)
        return;
    checked_[static_cast<size_t>(r)] = checked;
    emit dataChanged(index(viewRow, 0), index(viewRow, 0), {Qt::CheckStateRole});
}

bool TVSTGridModel::Checked(int viewRow) const {
    const int r = SourceRow(viewRow);
    return r >= 0 && checked_[static_cast<size_t>(r)];
}

int TVSTGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    const int all = static_cast<int>(order_.size());
    if (pageSize_ <= 0)
        return all;
    return std::clamp(all - (page_ - 1) * pageSize_, 0, pageSize_);
}

int TVSTGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !columns_ ? 0 : columns_->Count();
}

QVariant TVSTGridModel::data(const QModelIndex& index, int role) const {
    const TVSTColumn* c = Column(index.column());
    if (!index.isValid() || !c)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return CellText(index.row(), index.column());
        case Qt::CheckStateRole:
            if (checkColumn_ && index.column() == 0)
                return Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (c->Alignment == 1   ? Qt::AlignRight
                                                           : c->Alignment == 2 ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft));
        case Qt::BackgroundRole: {
            if (style_ == 1)
                return c->Color == clWindow ? QVariant() : QVariant(ToQColor(c->Color));
            if (editable_)
                return QColor(c->Editable ? QColor(Qt::white) : ToQColor(0xF9F9F9));
            if (style_ == 2 || style_ == 3)
                return index.row() % 2 ? ToQColor(style_ == 2 ? 0xF2F2F2 : 0xFAFAFA) : QColor(Qt::white);
            return QColor(Qt::white);
        }
        case Qt::ForegroundRole:
            return style_ == 3 ? ToQColor(0x555555) : style_ == 4 ? ToQColor(0x333333) : QVariant();
        case Qt::FontRole:
            return c->Font ? QVariant(*c->Font) : QVariant();
        default:
            return {};
    }
}

bool TVSTGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const TVSTColumn* c = Column(index.column());
    const int r = SourceRow(index.row());
    if (!c || r < 0 || !rows_)
        return false;
    if (role == Qt::CheckStateRole && checkColumn_ && index.column() == 0) {
        SetChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || c->PropName.isEmpty())
        return false;
    const std::string text = value.toString().toStdString();
    if (RawText(r, index.column()) == text)
        return true;
    if (!valueObject_->SetPropText((*rows_)[static_cast<size_t>(r)].get(), c->PropName.toStdString(), text))
        return false;
    InvalidateKeys();
    emit dataChanged(index, index);
    emit ValueEdited(r, index.column());
    return true;
}

QVariant TVSTGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TVSTColumn* c = orientation == Qt::Horizontal ? Column(section) : nullptr;
    if (!c)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return c->Caption;
    if (role == Qt::ToolTipRole)
        return c->PropName;
    return {};
}

Qt::ItemFlags TVSTGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TVSTColumn* c = Column(index.column());
    if (checkColumn_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    if (editable_ && c && c->Editable)
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace kwo::ui
