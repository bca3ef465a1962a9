// The SchemaLift module: registers the schema upgrade service with the service library.

#include "framework/module/ServiceRegistry.h"
#include "schema/SchemaLift.h"

namespace {

void RegisterServices() {
    kwo::RegisterServiceClass(kwo::ISchemaLift::IID, kwo::CreatorOf<kwo::TSchemaLift>());
}

void UnregisterServices() {
    kwo::UnregisterServiceClass(kwo::ISchemaLift::IID);
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace
