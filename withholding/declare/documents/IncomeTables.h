#pragma once
// The income tables of the withholding kinds that the withholding documents read.

#include <string>

namespace kwo {

// The income tables of the kinds, as their item managers name them.
struct TIncomeTables {
    std::string gzxj, lwbc, qnj, njlq, jcldhtycxbc, tqtx, gqjl;
};
// From the category manager; throws when a manager cannot be had or names no plain table.
TIncomeTables ReadIncomeTables();

}  // namespace kwo
