#include "framework/module/PropPath.h"

#include "framework/core/TextCodec.h"

namespace kwo {

Ref<IBusinessObject> HeldObject(IBusinessObject* object, int index) {
    if (object->GetPropKind(index) != PropKind::Interface)
        return nullptr;
    PropValue value = object->GetPropValue(index);
    auto* held = std::get_if<Ref<IInterface>>(&value);
    if (!held || !*held)
        return nullptr;
    return Query<IBusinessObject>(*held);
}

PropPath::PropPath(std::string_view path) : path_(path) {
    if (path.empty())
        return;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        names_.emplace_back(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    indexes_.assign(names_.size(), -1);
}

bool PropPath::Reach(IBusinessObject* object, Ref<IBusinessObject>& holder, int& index) {
    if (names_.empty() || !object)
        return false;
    Ref<IBusinessObject> current(object);
    for (size_t k = 0;; ++k) {
        const std::string& name = names_[k];
        int& at = indexes_[k];
        if (at < 0 || !EqualsNoCase(current->GetPropName(at), name)) {
            at = current->IndexOfProp(name);
            named_ = nullptr;
        }
        if (at < 0)
            return false;
        if (k + 1 == names_.size()) {
            holder = std::move(current);
            index = at;
            return true;
        }
        // Walk into the object held by this property; a nil one ends the walk.
        Ref<IBusinessObject> next = HeldObject(current.get(), at);
        if (!next)
            return false;
        current = std::move(next);
    }
}

std::string PropPath::Text(IBusinessObject* object) {
    Ref<IBusinessObject> holder;
    int index = -1;
    return Reach(object, holder, index) ? holder->GetPropText(index) : std::string();
}

bool PropPath::Held(IBusinessObject* object) {
    if (names_.size() != 2 || !object || indexes_[0] < 0 || indexes_[1] < 0)
        return false;
    // Rows of one class by the hundred thousand: the record's name is compared once for the class (the
    // name inside the record the object compares itself).
    const std::type_info& type = typeid(*object);
    if (!named_ || *named_ != type) {
        if (!EqualsNoCase(object->GetPropName(indexes_[0]), names_[0]))
            return false;
        named_ = &type;
    }
    return true;
}

bool PropPath::HeldValue(IBusinessObject* object, PropValue& value) {
    return Held(object) && object->GetHeldPropValue(indexes_[0], indexes_[1], names_[1], value);
}

bool PropPath::HeldAmount(IBusinessObject* object, Amount& amount) {
    return Held(object) && object->GetHeldAmount(indexes_[0], indexes_[1], names_[1], amount);
}

PropValue PropPath::Value(IBusinessObject* object) {
    if (PropValue held; HeldValue(object, held))
        return held;
    Ref<IBusinessObject> holder;
    int index = -1;
    return Reach(object, holder, index) ? holder->GetPropValue(index) : PropValue();
}

bool PropPath::SetText(IBusinessObject* object, const std::string& text, std::string* error) {
    Ref<IBusinessObject> holder;
    int index = -1;
    if (!Reach(object, holder, index)) {
        if (error)
            *error = NoSuchPropertyText(path_);
        return false;
    }
    return holder->SetPropText(index, text, error);
}

}  // namespace kwo
