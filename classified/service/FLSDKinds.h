#pragma once
// The classified income kinds' table, made of the kinds' rows (FLSDKindTable.h): each kind's name, the
// income item its manager starts with, its row class and interfaces, its rate rule and choices, what
// its manager is made of, its manager's interface (whose GUID is the kind's in the category
// configuration) and class, and where it is offered. The managers make their rows, the module
// registers the managers and the category register finds them through this table; the category
// configuration and the menu entries are written from it (CategoryManager.h, tools/KindsGen.cpp).
// FLSDKinds.cpp is the only place that names the classes.

#include <span>
#include <string>

#include "classified/service/FLSDKindInfo.h"
#include "classified/service/TaxItemManagerIntf.h"

namespace kwo {

// In the order of the category configuration: the categories in the order of their first kind.
std::span<const FLSDKindInfo> FLSDKinds();
const FLSDKindInfo& FLSDKindOf(TFLSDKind kind);
// The kind of a name (letters of any case) or of its manager's interface; null when none.
const FLSDKindInfo* FindFLSDKind(const std::string& name, std::span<const FLSDKindInfo> kinds = FLSDKinds());
const FLSDKindInfo* FindFLSDKindByManager(const Guid& managerIid,
                                          std::span<const FLSDKindInfo> kinds = FLSDKinds());

// A new row of the kind with the income item its manager starts with.
Ref<IKWO_FLSD_TaxItem> NewFLSDTaxItem(TFLSDKind kind);

// The cached manager of the kind whose manager interface is I: null when it cannot be had, the kind's
// failure text and the reason traced under "[KWO_FLSD_TaxItemManager<name>]".
template <class I>
Ref<I> GetFLSDKindManager(const FLSDKindInfo& kind) noexcept {
    return ObtainService<I>(kind.names.accessFailure, kind.managerTag);
}

// The row of a kind of table `Table` (a function answering the table, so that its manager finds its
// row when the factory makes it): record class Row with interface RowI, manager class Manager with
// interface ManagerI, traced under `managerTag`.
template <class Row, class RowI, class ManagerI, class Manager, std::span<const FLSDKindInfo> (*Table)()>
FLSDKindInfo FLSDKindRow(TFLSDKind kind, const char* name, const char* rowClass, const char* managerClass,
                         const char* managerTag, const char* sdxm, FLSDRate rate, bool storesProduct,
                         FLSDKindNames names, FLSDKindOffer offer) {
    return {{kind, name, sdxm, rowClass, RowI::IID, &FLSDKindInfo::Make<Row>, &Row::ClassProps},
            KindEntryOf(ManagerI::IID, managerTag, managerClass, names, offer, names.caption,
                        KindServiceOf<FLSDKindInfo, ManagerI, Manager, Table>()),
            rate,
            storesProduct};
}

// The managers of the kinds registered with the service factory under their GUIDs, and removed again;
// their cached managers are forgotten then.
void RegisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds = FLSDKinds());
void UnregisterFLSDKindManagers(std::span<const FLSDKindInfo> kinds = FLSDKinds()) noexcept;

// The kind manager of a manager GUID as a business object; null for any other GUID.
Ref<IBusinessObject> GetFLSDTaxItemManager(const Guid& guid,
                                           std::span<const FLSDKindInfo> kinds = FLSDKinds());

// The menu keys of the kinds' lists begin so: their function codes are "05-02-…".
inline constexpr const char* kFLSDKindMenuPrefix = "300-05-02-";

// The shipped kinds' accessors.
#define KWO_FLSD_ACCESSOR(KIND)                                                                 \
    inline Ref<IKWO_FLSD_TaxItemManager##KIND> GetKWO_FLSD_TaxItemManager##KIND() noexcept {    \
        return GetFLSDKindManager<IKWO_FLSD_TaxItemManager##KIND>(FLSDKindOf(TFLSDKind::KIND)); \
    }
KWO_FLSD_ACCESSOR(LGH)
KWO_FLSD_ACCESSOR(CCZL)
KWO_FLSD_ACCESSOR(PMSD)
KWO_FLSD_ACCESSOR(GQZR)
KWO_FLSD_ACCESSOR(CCZR)
KWO_FLSD_ACCESSOR(ORSD)
KWO_FLSD_ACCESSOR(QTSD)
KWO_FLSD_ACCESSOR(SYYL)
#undef KWO_FLSD_ACCESSOR

}  // namespace kwo
