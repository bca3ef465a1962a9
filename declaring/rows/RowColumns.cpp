#include "declaring/rows/RowColumns.h"

namespace kwo {

namespace {

Ref<IBusinessObject> HolderOf(IBusinessObject* row, int index) {
    PropValue v = row->GetPropValue(index);
    auto* ref = std::get_if<Ref<IInterface>>(&v);
    return ref ? Query<IBusinessObject>(*ref) : Ref<IBusinessObject>();
}

}  // namespace

int RowColumns::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < table_.columns.size(); ++i)
        if (table_.columns[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void RowColumns::Resolve(IBusinessObject* row) {
    resolved_ = true;
    propCount_ = row->GetPropCount();
    holderIndexes_.clear();
    ways_.assign(table_.columns.size(), Way{});
    auto holderSlot = [&](const char* name) {
        const int index = row->IndexOfProp(name);
        if (index < 0 || row->GetPropKind(index) != PropKind::Interface)
            return -1;
        for (size_t i = 0; i < holderIndexes_.size(); ++i)
            if (holderIndexes_[i] == index)
                return static_cast<int>(i);
        holderIndexes_.push_back(index);
        return static_cast<int>(holderIndexes_.size()) - 1;
    };
    auto inHolder = [&](int slot, const std::string& name) -> Way {
        if (slot < 0)
            return {};
        Ref<IBusinessObject> holder = HolderOf(row, holderIndexes_[slot]);
        const int index = holder ? holder->IndexOfProp(name) : -1;
        return index < 0 ? Way{} : Way{slot, index, holder->IsPropWritable(index), name};
    };
    for (size_t c = 0; c < table_.columns.size(); ++c) {
        const TableColumn& column = table_.columns[c];
        const std::string& name = column.property.empty() ? column.name : column.property;
        if (const int own = row->IndexOfProp(name);
            own >= 0 && row->GetPropKind(own) != PropKind::Interface) {
            ways_[c] = {-1, own, row->IsPropWritable(own), name};
            continue;
        }
        Way way;
        if (name.size() > 2 && name.ends_with("LJ")) {
            const std::string inner = name == "ZXFJKCHJLJ" ? "BQZXFJKCHJ" : name.substr(0, name.size() - 2);
            way = inHolder(holderSlot("LJZXFJKC"), inner);
        }
        for (const char* sub : {"BQZXKC", "BQZXFJKC", "BQQTKC"}) {
            if (way.index >= 0)
                break;
            way = inHolder(holderSlot(sub), name);
        }
        ways_[c] = way;
    }
}

RowColumns::Row RowColumns::Bind(IBusinessObject* row) {
    Row r;
    Bind(row, r);
    return r;
}

void RowColumns::Bind(IBusinessObject* row, Row& r) {
    if (!resolved_ || row->GetPropCount() != propCount_)
        Resolve(row);
    r.owner_ = this;
    r.row_ = row;
    r.holders_.assign(holderIndexes_.size(), nullptr);
}

IBusinessObject* RowColumns::Row::Holder(int slot) const {
    Ref<IBusinessObject>& holder = holders_[static_cast<size_t>(slot)];
    if (!holder)
        holder = HolderOf(row_, owner_->holderIndexes_[static_cast<size_t>(slot)]);
    return holder.get();
}

bool RowColumns::Row::Has(int column) const {
    return column >= 0 && static_cast<size_t>(column) < owner_->ways_.size() &&
           owner_->ways_[column].index >= 0;
}

PropValue RowColumns::Row::Get(int column) const {
    if (!Has(column))
        return {};
    const Way& way = owner_->ways_[column];
    if (way.holder < 0)
        return row_->GetPropValue(way.index);
    // A sub-record the row keeps is read without making it.
    if (PropValue value; row_->GetHeldPropValue(owner_->holderIndexes_[static_cast<size_t>(way.holder)],
                                                way.index, way.name, value))
        return value;
    IBusinessObject* holder = Holder(way.holder);
    return holder ? holder->GetPropValue(way.index) : PropValue{};
}

bool RowColumns::Row::GetAmount(int column, Amount& value) const {
    if (!Has(column))
        return false;
    const Way& way = owner_->ways_[column];
    return way.holder >= 0 && row_->GetHeldAmount(owner_->holderIndexes_[static_cast<size_t>(way.holder)],
                                                  way.index, way.name, value);
}

bool RowColumns::Row::Set(int column, const PropValue& value) const {
    if (!Has(column))
        return false;
    const Way& way = owner_->ways_[column];
    IBusinessObject* holder = way.holder < 0 ? row_ : Holder(way.holder);
    // The holder converts the value to its property's kind itself, and refuses one it cannot take.
    if (!holder || !way.writable)
        return false;
    return holder->SetPropValue(way.index, value);
}

}  // namespace kwo
