#include "framework/dictionaries/EduPhaseCodeDict.h"

namespace kwo {

namespace {

BaseDictSpec DegreeSpec() {
    return {"继续教育阶段", "DegreePhase.txt", {"30", "20", "14", "11", "91"}, {}, false};
}

}  // namespace

TEduPhaseCodeDict::TEduPhaseCodeDict(std::shared_ptr<const CodeDictSources> sources)
    : Extends(sources, BaseDictSpec{"子女教育阶段", "EduPhase.txt", {"10", "20", "30", "40"}, {}, false}),
      degrees_(new TBaseCodeDict(sources, DegreeSpec())) {}

void TEduPhaseCodeDict::LoadExtra(const DictTable&) {
    // Both lists load together: a failure of the second keeps the first from replacing its data.
    Ref<TBaseCodeDict> degrees(new TBaseCodeDict(SourcesPtr(), DegreeSpec()));
    degrees->Load();
    degrees_ = degrees;
}

}  // namespace kwo
