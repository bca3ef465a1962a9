#pragma once
// The factory's shared name/value parameters; names match exactly, in insertion order.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/ServiceFactoryIntf.h"

namespace kwo::ravelin {

class TSharedParams : public Implements<TSharedParams, ISharedParams> {
  public:
    bool Exists(const std::string& name) override;
    std::string GetValue(const std::string& name) override;
    void SetValue(const std::string& name, const std::string& value) override;
    void Remove(const std::string& name) override;
    int GetCount() override;
    std::string GetName(int index) override;

  private:
    std::vector<std::pair<std::string, std::string>>::iterator Find(const std::string& name);

    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace kwo::ravelin
