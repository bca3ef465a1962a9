#pragma once
// What every declaring module's kind table shares: a kind's row says its manager's interface (whose
// GUID is the kind's everywhere), how the service factory makes and the module caches that manager,
// its title, its column layout and where it is offered (its report in the category configuration, its
// menu entry and its list). A module's table is a sequence of its own rows derived from TKindEntry;
// from it come the managers' registration and their lookup by GUID, the category configuration's
// text and the kinds' menu entries (docs/CategoryConfig.md says the steps to add a kind).

#include <span>
#include <string>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

// Where a kind is offered: its report in the category configuration (in the category it belongs to)
// and its list, whose function code the menu entry and the report open.
struct TKindOffer {
    const char* categoryCode;      // "CCZR"
    const char* categoryCaption;   // "财产转让所得"
    const char* funcCode;          // "05-02-04-00"; the menu key and the report's NbFuncCode add "300-"
    const char* opener;            // traced name of the list's opener, "ShowGQZRList"
    const char* screenFailure;     // the list's text when the manager cannot be had; empty: the accessor's
    const char* caption = "";      // the report's caption; empty: the kind's title
    const char* menuCaption = "";  // the menu entry's caption; empty: the report's
};

// What the kind's manager is made of: its further income items (space between; a kind may serve a
// whole group), the kind in messages (empty: the income-item dictionary's name of its item), its title
// (the import template's name), its column layout (without ".dat"), its accessor's failure text,
// whether a payee has one row of it a month (non-resident kinds) and its class name in traces.
struct TKindNames {
    const char* furtherItems = "";
    const char* itemName = "";
    const char* caption;
    const char* layout;
    const char* accessFailure;
    bool uniqueByPayee = true;
    const char* managerClass = "";  // "TKWO_FJM_TaxItemManagerLWBC"; the kind table sets it
};

// The income items a manager of the kind serves: its own first, then the further ones.
std::vector<std::string> ServedItems(const char* sdxm, const TKindNames& names);

struct TKindEntry;

// The kind's manager class as the service factory makes it, its cached manager and the forgetting of
// that cache.
struct TKindService {
    KwoServiceCreator creator;
    Ref<IBusinessObject> (*get)(const TKindEntry& kind);
    void (*forget)();
};

// What a module's row of its kind table says beyond the module's own: the captions of `offer` are
// filled in when the row is made, so that they are never empty.
struct TKindEntry {
    Guid managerIid;         // the kind manager's interface
    const char* managerTag;  // the accessor's trace tag, "[KWO_FJM_TaxItemManagerLWBC]"
    TKindNames names;
    TKindOffer offer;
    TKindService service;
};

// The entry of a kind's row: its manager class's name set in `names`, and the offer's empty texts filled
// in (the report's caption with `caption`, the menu entry's with the report's, the list's failure text
// with the accessor's).
TKindEntry KindEntryOf(const Guid& managerIid, const char* managerTag, const char* managerClass,
                       TKindNames names, TKindOffer offer, const char* caption, TKindService service);

// The kind of a module's table whose manager interface is this; null when none.
template <class Kind>
const Kind* FindKindByManager(const Guid& managerIid, std::span<const Kind> kinds) {
    for (const Kind& k : kinds)
        if (k.managerIid == managerIid)
            return &k;
    return nullptr;
}

// The service of the kind whose manager interface is ManagerI in the table `Table` (a function
// answering the table, so that its manager finds its row when the factory makes it): the factory makes
// a Manager of the row; the module caches it as ObtainService does, under the row's failure text and tag.
template <class Kind, class ManagerI, class Manager, std::span<const Kind> (*Table)()>
TKindService KindServiceOf() {
    return {[]() noexcept -> IInterface* {
                try {
                    const Kind* row = FindKindByManager(ManagerI::IID, Table());
                    if (!row)
                        return nullptr;
                    Ref<Manager> manager(new Manager(*row));
                    void* out = nullptr;
                    return manager->QueryInterface(IInterface::IID, &out) ? static_cast<IInterface*>(out)
                                                                          : nullptr;
                } catch (...) {
                    return nullptr;
                }
            },
            [](const TKindEntry& k) {
                return Query<IBusinessObject>(ObtainService<ManagerI>(k.names.accessFailure, k.managerTag));
            },
            [] { ServiceCell<ManagerI>::pointer = nullptr; }};
}

// The managers of the kinds registered with the service factory under their GUIDs in the table's order
// (with the module's registry unless another registrar is given), and removed again; removing them
// forgets their cached managers first.
using KindClassRegistrar = void (*)(const Guid& iid, KwoServiceCreator creator);
template <class Kind>
void RegisterKindManagers(std::span<const Kind> kinds, KindClassRegistrar registrar = nullptr) {
    for (const TKindEntry& k : kinds)
        (registrar ? registrar : RegisterServiceClass)(k.managerIid, k.service.creator);
}
template <class Kind>
void ForgetKindManagers(std::span<const Kind> kinds) noexcept {
    for (const TKindEntry& k : kinds)
        k.service.forget();
}
template <class Kind>
void UnregisterKindManagers(std::span<const Kind> kinds) noexcept {
    ForgetKindManagers(kinds);
    for (const TKindEntry& k : kinds)
        UnregisterServiceClass(k.managerIid);
}

// The cached kind manager of a manager GUID as a business object; null for any other GUID.
template <class Kind>
Ref<IBusinessObject> KindManagerOf(const Guid& guid, std::span<const Kind> kinds) {
    const Kind* kind = FindKindByManager(guid, kinds);
    return kind ? kind->service.get(*kind) : nullptr;
}

// An attached form of a module's category configuration: its manager's GUID, its category (whose
// caption is the report's too), its list's function code and the manager.
struct TKindForm {
    const Guid& iid;
    const char* categoryCode;
    const char* caption;
    const char* funcCode;
    Ref<IBusinessObject> (*manager)();
};

// The form manager of a GUID; null for any other GUID.
Ref<IBusinessObject> KindFormManager(std::span<const TKindForm> forms, const Guid& guid);

template <class I, Ref<I> (*Get)()>
Ref<IBusinessObject> FormManagerOf() {
    return Query<IBusinessObject>(Get().get());
}

// What a module's category configuration and menu entries say beside its kinds.
struct TKindFamily {
    const char* configFile;     // "KWO_FJM_CategoryConfig.dat"
    const char* comment;        // the configuration's comment line
    const char* uniqueId;       // the root's UniqueID, "KWO_FJM"
    const char* incomeCaption;  // the caption of the income group, "非居民所得"
    const char* menuPrefix;     // the kinds' menu keys begin so: "300-09-02-"
    const char* menuGroup;      // the navigation group of their entries, "非居民所得申报"
    std::span<const TKindForm> forms;
};

// The category configuration of a table: a report per kind under its manager's GUID in its category
// (the categories in the order of their first kind, each with its kinds in the table's order), then
// each attached form in a category of its own.
std::string KindCategoryConfig(const TKindFamily& family, const std::vector<const TKindEntry*>& kinds);

// The menu entries of the kinds' lists ("key|function code|caption|navigation group",
// docs/MenuFile.md) in the order of their function codes, then those of the attached forms whose keys
// begin with the kinds' prefix.
std::vector<std::string> KindMenuLines(const TKindFamily& family,
                                       const std::vector<const TKindEntry*>& kinds);

// A menu file with the kinds' entries in place of its first run of entries whose keys begin with the
// kinds' prefix; empty when it has none.
std::string WithKindMenuLines(const std::string& menuFile, const TKindFamily& family,
                              const std::vector<const TKindEntry*>& kinds);

template <class Kind>
std::vector<const TKindEntry*> KindEntries(std::span<const Kind> kinds) {
    std::vector<const TKindEntry*> entries;
    for (const TKindEntry& k : kinds)
        entries.push_back(&k);
    return entries;
}

}  // namespace kwo
