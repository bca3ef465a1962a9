#pragma once
// The income categories of a declaring module's category register as the declaration view lists them:
// each category with its reports, and each report with the kind the module makes of its manager.

#include <memory>
#include <utility>
#include <vector>

#include "declaring/screens/DeclareScreenSource.h"

namespace kwo::ui {

// `categories` answers GetCount and GetCategoryItem; a category its name, code and reports; a report its
// name, function code and whether it is enabled. `kind` makes the report's kind, null when its manager
// cannot be had or read. Missing categories and reports are passed over.
template <class Categories, class MakeKind>
std::vector<TDeclareCategory> DeclareCategoriesOf(Categories* categories, MakeKind kind) {
    std::vector<TDeclareCategory> result;
    for (int c = 0; categories && c < categories->GetCount(); ++c) {
        auto from = categories->GetCategoryItem(c);
        if (!from)
            continue;
        TDeclareCategory& category =
            result.emplace_back(TDeclareCategory{from->GetName(), from->GetCode(), {}});
        auto reports = from->GetReportItems();
        for (int r = 0; reports && r < reports->GetCount(); ++r)
            if (auto report = reports->GetReportItem(r))
                category.items.push_back(
                    {report->GetName(), report->GetNbFuncCode(), report->GetEnable(), kind(*report)});
    }
    return result;
}

}  // namespace kwo::ui
