#include "declaring/rows/KindTable.h"

namespace kwo {

const TableColumn* KindTable::Find(const std::string& name) const {
    for (const TableColumn& c : columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

}  // namespace kwo
