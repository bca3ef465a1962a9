// A service module built only for the tests: carries the code dictionary service as corehub does, with
// its files in the folder named by KWO_TEST_DICT_DIR.

#include <cstdlib>

#include "framework/dictionaries/CodeDictRegistration.h"

namespace {

const bool kRegistered = [] {
    kwo::CodeDictSources sources;
    sources.folder = [] {
        const char* dir = std::getenv("KWO_TEST_DICT_DIR");
        return std::filesystem::path(dir ? dir : "");
    };
    sources.currentMonth = [] { return std::string("201905"); };
    kwo::RegisterCodeDictUnits(std::move(sources));
    return true;
}();

}  // namespace
