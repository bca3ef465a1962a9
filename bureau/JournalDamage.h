#pragma once
// Why a start of the local bureau does not serve: a file of what it keeps is damaged (it was set aside,
// untouched), or one set aside earlier still waits. The text says which file, where, and what the
// bureau answered that depends on it.

#include <stdexcept>

namespace kwo::localbureau {

class JournalDamage : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kwo::localbureau
