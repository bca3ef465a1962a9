#include "platform/FrameMessages.h"

#include <dlfcn.h>
#include <link.h>

#include <QApplication>
#include <QWidget>

#include "framework/module/ServiceRegistry.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/frameinfo/FrameMessage.h"

namespace kwo::stage {

namespace {

constexpr size_t kFunctionBlockSize = 102400;

QWidget* FrameWindow() {
    if (QWidget* w = frame::GetMainFrameHandle())
        return w;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Tfrm_MainFrame")
            return w;
    return nullptr;
}

// True when the address lies in a loaded segment of the program itself (the first object listed).
bool InProgram(const void* address) {
    struct Probe {
        uintptr_t address;
        bool inside = false;
        bool first = true;
    } probe{reinterpret_cast<uintptr_t>(address)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* p = static_cast<Probe*>(data);
            if (!p->first)
                return 1;
            p->first = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && p->address >= start && p->address < start + ph.p_memsz)
                    p->inside = true;
            }
            return 1;
        },
        &probe);
    return probe.inside;
}

}  // namespace

bool SendFrameMessage(int code, const std::string& text) {
    QWidget* target = FrameWindow();
    if (!target)
        return false;
    frame::TFrameMessageEvent event(code, text, GetAppHandle());
    QCoreApplication::sendEvent(target, &event);
    return true;
}

void* FrameExport(const char* name) {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    if (!program)
        return nullptr;
    void* address = ::dlsym(program, name);
    ::dlclose(program);
    if (!address)
        return nullptr;
    // Only the program's own export counts, not one of a library it loaded.
    return InProgram(address) ? address : nullptr;
}

std::string GetOwnSubAppCode() {
    if (const frame::TSubAppRecord* app = frame::GetSubAppMoudleByPath(ModuleFileName()))
        return app->code;
    return frame::GetCurSubAppCode();
}

int ExecuteFrameFunction(const std::string& code, const std::string& key, std::string& params) {
    if (params.size() >= kFunctionBlockSize)
        return -1;
    std::string block = params;
    int result = frame::ExecuteFuncEx(code, key, block);
    if (block.size() >= kFunctionBlockSize)
        block.resize(kFunctionBlockSize - 1);
    params = block;
    return result;
}

}  // namespace kwo::stage
