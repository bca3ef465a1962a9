#pragma once
// Education stages: the children's-education stages (file "EduPhase.txt", the dictionary's own table)
// and the degree stages of continuing education (file "DegreePhase.txt").

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

class TEduPhaseCodeDict : public Extends<TEduPhaseCodeDict, TBaseCodeDict, IEduPhaseCodeDict> {
  public:
    explicit TEduPhaseCodeDict(std::shared_ptr<const CodeDictSources> sources);

    int IndexOfJXJYCode(const std::string& code) override { return degrees_->IndexOfCode(code); }
    std::string GetJXJYName(const std::string& code) override { return degrees_->GetNameByCode(code); }
    std::string GetJXJYCodeByName(const std::string& name) override { return degrees_->GetCodeByName(name); }
    std::string GetJXJYCodeList() override { return degrees_->GetCodeList(); }
    std::string GetJXJYNameList() override { return degrees_->GetNameList(); }

  protected:
    void LoadExtra(const DictTable& table) override;

  private:
    Ref<TBaseCodeDict> degrees_;
};

}  // namespace kwo
