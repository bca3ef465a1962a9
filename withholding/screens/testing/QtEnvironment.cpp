#include "ui/kit/testing/ScreenTest.h"

namespace {
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
}  // namespace
