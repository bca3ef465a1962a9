// The SchemaLift module: registers the schema upgrade service with the service library.

#include "framework/module/ServiceRegistry.h"
#include "schema/SchemaLift.h"

namespace {

const kwo::ServiceUnit unit(kwo::ClassSetOf<kwo::Provides<kwo::ISchemaLift, kwo::TSchemaLift>>());

}  // namespace
