#pragma once
// Row objects of the grid tests: payees with a name, a job number, an income and a date.

#include <string>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"

namespace kwo::ui::testing {

class TPayeeRow : public TBusinessObject {
    KWO_PUBLISHED()
  public:
    std::string xm;
    std::string gh;
    Amount sre;
    int64_t ts = 0;
    DateTime rzrq;
    bool sfgy = false;
};

inline const PropList& TPayeeRow::ClassProps() {
    static const PropList list = PropListBuilder<TPayeeRow>(TBusinessObject::ClassProps())
                                     .Field("XM", &TPayeeRow::xm)
                                     .Field("GH", &TPayeeRow::gh)
                                     .Field("SRE", &TPayeeRow::sre)
                                     .Field("TS", &TPayeeRow::ts)
                                     .Field("RZRQ", &TPayeeRow::rzrq, PropKind::Date)
                                     .Field("SFGY", &TPayeeRow::sfgy)
                                     .Build();
    return list;
}

inline std::vector<Ref<IInterface>> MakePayees(int count) {
    static const char* const family[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    static const char* const given[] = {"伟", "芳", "娜", "敏", "静", "强",
                                        "磊", "洋", "艳", "勇", "军", "杰"};
    std::vector<Ref<IInterface>> rows;
    rows.reserve(static_cast<size_t>(count));
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* row = new TPayeeRow;
        row->xm = std::string(family[(seed >> 8) % 10]) + given[(seed >> 12) % 12] + given[(seed >> 16) % 12];
        row->gh = "G" + std::to_string(100000 + i);
        row->sre = Amount::FromUnits(static_cast<int64_t>((seed >> 4) % 5000000) * 100);
        row->ts = static_cast<int64_t>((seed >> 20) % 31);
        row->rzrq = *DateTime::FromParts(2019, 1 + static_cast<int>(seed % 12),
                                         1 + static_cast<int>((seed >> 3) % 28));
        row->sfgy = (seed >> 5) % 2;
        rows.emplace_back(static_cast<IBusinessObject*>(row));
    }
    return rows;
}

}  // namespace kwo::ui::testing
