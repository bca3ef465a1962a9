#pragma once
// The view table of a declaring module as far as every module has it: the declaration view, a list per
// income kind over the module's adapter of the kind's manager, with the kind's editors, the
// equity-transfer form's list and record editor, and the module's own schedules. The module describes
// its codes, sources and schedules.

#include <QWidget>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "declaring/screens/DeclareNotify.h"
#include "declaring/screens/FrmDeclareMgr.h"
#include "declaring/screens/FrmTaxListBase.h"
#include "declaring/screens/GQZRScreens.h"
#include "declaring/screens/ScreenKinds.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/views/ViewServices.h"

namespace kwo::ui {

// The list of `kind` (null: none, nothing opens) over a `Source` of its manager; `manager(kind, message)`
// gets the manager, null with the message shown when it cannot be had; `editors(kind)` the kind's editors;
// `declareCode` the module's declaration view, which the list goes back to.
template <class Source, class Manager, class GetManager, class Editors>
QWidget* OpenKindList(const TScreenKind<Manager>* kind, const ViewRequest& request, GetManager manager,
                      Editors editors, const char* declareCode) {
    if (!kind)
        return nullptr;
    std::string message;
    Ref<Manager> got = manager(*kind, message);
    if (!got) {
        ShowInfoMessage(message);
        return nullptr;
    }
    Ref<ITaxListSource> source(new Source(got));
    return new TfrmTaxListBase(source, editors(*kind), HandleParam(request.params, "Handle"), declareCode);
}

// A screen of the module that changes what the declaration view's attached forms show: when it closes,
// the module's open view reads the month again, however the screen was opened.
inline QWidget* TellViewOnClose(QWidget* screen, const char* declareCode) {
    if (screen)
        QObject::connect(screen, &QObject::destroyed, [code = std::string(declareCode)] {
            PostDeclareNotify(0, code, WM_FJM_DATACHANGED, 1);
        });
    return screen;
}

// A schedule of the module's own, opened by its function code and opener name; `open(handle)` makes its
// screen, the handle being the declaration view to tell of changes (0: none), or gives null.
struct TScheduleView {
    const char* code;
    const char* opener;
    QWidget* (*open)(intptr_t handle);
};

// A module's view table.
template <class Manager>
struct TDeclaringViews {
    const char* declareCode;    // "05-01-00-00"
    const char* declareOpener;  // "ShowFLSDMgr"
    std::span<const TScreenKind<Manager>> kinds;
    // The kind's manager, null with `message` when it cannot be had; the kind's editors.
    Ref<Manager> (*manager)(const TScreenKind<Manager>& kind, std::string& message);
    TaxEditorFactory (*editors)(const TScreenKind<Manager>& kind);
    const char* gqzrCode;        // the equity-transfer list
    const char* gqzrEditorCode;  // its record editor, which needs "PreHandle" and "GQZRWYID"
    std::span<const TScheduleView> schedules;
};

// The entries: the declaration view over a `DeclareSource`, an entry per kind in the kinds' order
// opening its list over a `ListSource`, the equity-transfer list and its editor over a `GQZRSource`, and
// the schedules in their order, each given the request's "Handle".
template <class DeclareSource, class ListSource, class GQZRSource, class Manager>
std::vector<ViewEntry> DeclaringViewEntries(const TDeclaringViews<Manager>& views) {
    std::vector<ViewEntry> entries;
    entries.push_back(
        {views.declareCode, views.declareOpener, [code = views.declareCode](const ViewRequest&) {
             QWidget* view = new TFrmDeclareMgr(std::make_unique<DeclareSource>());
             view->setProperty(kDeclareViewCodeProperty, QString::fromLatin1(code));
             return view;
         }});
    for (const TScreenKind<Manager>& kind : views.kinds)
        entries.push_back({kind.code, kind.opener, [&kind, views](const ViewRequest& r) {
                               return OpenKindList<ListSource>(&kind, r, views.manager, views.editors,
                                                               views.declareCode);
                           }});
    entries.push_back({views.gqzrCode, "ShowGQZRFB", [code = views.declareCode](const ViewRequest&) {
                           return TellViewOnClose(ShowGQZRFB(std::make_shared<GQZRSource>()), code);
                       }});
    entries.push_back({views.gqzrEditorCode, "ShowGQZRFBEditor", [](const ViewRequest& r) {
                           return ShowGQZRFBEditor(std::make_shared<GQZRSource>(), r.params);
                       }});
    for (const TScheduleView& schedule : views.schedules)
        entries.push_back({schedule.code, schedule.opener,
                           [open = schedule.open, code = views.declareCode](const ViewRequest& r) {
                               return TellViewOnClose(open(HandleParam(r.params, "Handle")), code);
                           }});
    return entries;
}

}  // namespace kwo::ui
