#include "shell/newshell/NoticeProgram.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "shell/common/ShellParams.h"

namespace kwo::shell {

namespace fs = std::filesystem;

namespace {

fs::path NoticeFolder() {
    return fs::path(GetSubAppInfo()->GetPath()) / "Startup" / "SBFSB";
}

// The first four characters of the area code, when they are digits.
bool AreaArgument(std::string& area) {
    area = GetStageBridge()->GetXZQHDM().substr(0, 4);
    return !area.empty() &&
           std::all_of(area.begin(), area.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(file, ec);
    const fs::path d = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    auto [end, rest] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end();
}

}  // namespace

NoticeStatus ReadNoticeStatus() {
    NoticeStatus status;
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        const fs::path file = NoticeFolder() / "status.ini";
        if (!agent || !fs::is_regular_file(file))
            return status;
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        status.enabled = funcs->ReadIniString(file.string(), agent->GetKJYWRBM(), "Enable", "") == "1";
        status.filename = funcs->ReadIniString(file.string(), agent->GetKJYWRBM(), "Filename", "");
    } catch (const std::exception& e) {
        TraceError(std::string("[InitSBFSB]") + e.what());
    }
    return status;
}

bool StartNoticeProgram(bool notice) {
    try {
        const fs::path program = NoticeFolder() / "Marlowe";
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent || !fs::is_regular_file(program))
            return false;
        std::string area;
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        if (!AreaArgument(area) || !funcs->IsValidTaxNo(agent->GetKJYWRBM())) {
            TraceError("[InitSBFSB]地区代码或纳税人识别号无效，未启动消息程序。");
            return false;
        }
        const std::string argument =
            "Areacode=" + area + (notice ? ";Action=notice" : "") + ";nsrsbh=" + agent->GetKJYWRBM();
        if (!funcs->WinExecute({program.string(), argument})) {
            TraceError("[InitSBFSB]" + funcs->GetLastErrorText());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[InitSBFSB]") + e.what());
        return false;
    }
}

bool OpenNoticeFile(const std::string& filename) {
    try {
        const fs::path folder = GetSubAppInfo()->GetPath();
        const fs::path program = fs::path(filename).is_absolute() ? fs::path(filename) : folder / filename;
        std::string area;
        if (!Inside(program, folder) || !fs::is_regular_file(program) || !AreaArgument(area)) {
            TraceError("[DoSBFSBClick]拒绝打开安装目录之外的程序：" + filename);
            return false;
        }
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->WinExecute({program.string(), "Areacode=" + area})) {
            TraceError("[DoSBFSBClick]" + funcs->GetLastErrorText());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[DoSBFSBClick]") + e.what());
        return false;
    }
}

void RefreshSBFSBIcon(bool installed) {
    try {
        const std::string folder =
            installed ? "/Images/Navbar/SBFSBInstalled/" : "/Images/Navbar/SBFSBNotInstall/";
        std::string params;
        params = PutParamValue(params, "AppCode", GetSubAppInfo()->GetCode());
        params = PutParamValue(params, "NormalIcoImg", folder + "btn_SBFSB1.png");
        params = PutParamValue(params, "FocusIcoImg", folder + "btn_SBFSB2.png");
        params = PutParamValue(params, "SelectedIcoImg", folder + "btn_SBFSB3.png");
        GetStageBridge()->SetCustomNavMenuStyle("TOLVA-SBFSB", params);
    } catch (const std::exception& e) {
        TraceError(std::string("[RefreshSBFSBIcon]") + e.what());
    }
}

}  // namespace kwo::shell
