#pragma once
// The income kinds' lists of a declaring module in its view table: a kind's list opened by the kind's
// name over the module's adapter of its manager, with the kind's editors, and an entry per kind.

#include <QWidget>
#include <span>
#include <string>
#include <vector>

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "declaring/screens/ScreenKinds.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

// The list of `kind` (null: none, nothing opens) over a `Source` of its manager; `manager(kind, message)`
// gets the manager, null with the message shown when it cannot be had; `editors(kind)` the kind's editors.
template <class Source, class Manager, class GetManager, class Editors>
QWidget* OpenKindList(const TScreenKind<Manager>* kind, const ViewRequest& request, GetManager manager,
                      Editors editors) {
    if (!kind)
        return nullptr;
    std::string message;
    Ref<Manager> got = manager(*kind, message);
    if (!got) {
        ShowInfoMessage(message);
        return nullptr;
    }
    Ref<ITaxListSource> source(new Source(got));
    return new TfrmTaxListBase(source, editors(*kind), HandleParam(request.params, "Handle"));
}

// An entry per kind, in the kinds' order, opening `open(name, request)`.
template <class Manager>
void AddKindListEntries(std::vector<ViewEntry>& entries, std::span<const TScreenKind<Manager>> kinds,
                        QWidget* (*open)(const std::string& kindName, const ViewRequest& request)) {
    for (const TScreenKind<Manager>& kind : kinds) {
        const std::string name = kind.name;
        entries.push_back({kind.code, kind.opener,
                           [name, open](const ViewRequest& r) -> QWidget* { return open(name, r); }});
    }
}

}  // namespace kwo::ui
