/*
 * Registers the Qt application and the kept classscreens.so module as googletest environments, set
 * up in this order and torn down in reverse.
 */
#include "declaring/screens/testing/DeclaringScreensTest.h"
#include "ui/kit/testing/ScreenTest.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
[[maybe_unused]] ::testing::Environment* const gKeepModule = ::testing::AddGlobalTestEnvironment(
    new kwo::ui::testing::KeepModuleEnvironment(KWO_STAGE_DIR "/classscreens.so"));

}  // namespace
