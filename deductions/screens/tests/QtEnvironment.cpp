#include <dlfcn.h>

#include "ui/kit/testing/ScreenTest.h"

namespace {

// Every test starts the frame and its modules anew and stops them again. Qt keeps registrations that
// point into a view module for the life of the process (the meta-types of the values its widgets
// store), so the screens module stays mapped between the tests: its code is loaded once, as in the
// client, where modules go only when the program ends.
class KeepScreensModule : public ::testing::Environment {
  public:
    void SetUp() override {
        handle_ = dlopen(KWO_STAGE_DIR "/deductscreens.so", RTLD_NOW | RTLD_NODELETE);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }

  private:
    void* handle_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);
[[maybe_unused]] ::testing::Environment* const gKeepModule =
    ::testing::AddGlobalTestEnvironment(new KeepScreensModule);

}  // namespace
