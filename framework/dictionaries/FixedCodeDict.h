#pragma once
// A dictionary whose interface adds only fixed codes to the basic table.

#include "framework/dictionaries/BaseCodeDict.h"

namespace kwo {

template <class I>
class TFixedCodeDict : public Extends<TFixedCodeDict<I>, TBaseCodeDict, I> {
  public:
    using Extends<TFixedCodeDict<I>, TBaseCodeDict, I>::Extends;
};

}  // namespace kwo
