#pragma once
// Reading and writing a calculation record's published properties by their column names, so that the
// statements of the calculation tables walk the same names the tables carry.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

// 0 (or empty) when the record has no such property.
Amount AmountOf(IBusinessObject* record, const std::string& name);
// A property's value as an amount; 0 when it is none.
Amount AmountOf(const PropValue& value);
int64_t IntegerOf(const PropValue& value);
std::string TextOf(const PropValue& value);
int64_t IntegerOf(IBusinessObject* record, const std::string& name);
std::string TextOf(IBusinessObject* record, const std::string& name);

// False when the record has no such property or refuses the value.
bool SetAmount(IBusinessObject* record, const std::string& name, Amount value);
bool SetInteger(IBusinessObject* record, const std::string& name, int64_t value);
bool SetText(IBusinessObject* record, const std::string& name, const std::string& value);
// Adds to an amount property.
void AddAmount(IBusinessObject* record, const std::string& name, Amount value);

}  // namespace kwo
