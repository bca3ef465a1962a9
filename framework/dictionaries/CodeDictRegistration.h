#pragma once
// Registration of the code dictionary service with the module's service classes.

#include "framework/dictionaries/CodeDictSources.h"

namespace kwo {

// Called once by the module that carries the service (corehub), before its services init runs. At
// services init it registers TCodeDictService under the GUID text of ICodeDictService, made with
// `sources`; at services final it removes it.
void RegisterCodeDictUnits(CodeDictSources sources = {});

}  // namespace kwo
