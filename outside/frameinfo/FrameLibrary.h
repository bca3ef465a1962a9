#pragma once
// The frame library: what the host frame tells the modules about the application, its
// sub-applications, the company that is open and the user, its database connections by name, its
// main window and the functions it runs. Main (user-interface) thread only.
//
// The frame reads its configuration from "<application folder>/Configs/Frame.ini" (LoadFrameConfig):
//
//   [Frame]
//   AppVerTypeCode= FrameAppCode= FrameInnerVer= Version= MicroPortalInfo= PortalKindCode=
//   MainFrameInfo= RunAtXSB= RunAtXSB4= RunAtXSB5= ChannelID= CurSubAppCode=
//   SubApps=<codes, comma-separated, in order>    ProductCodes=<codes>
//   [SubApp.<code>]
//   Name= Number= Version= VersionText= Path= UserPath= DBConfigFile= SysConfigFile= UserConfigFile=
//   Modules=<module file names> List=<texts> CanUse=1
//
// Relative paths are taken under the application folder; folders end with "/". Each sub-application's
// communication configurations are read from "<its Path>/Configs/CommuniConfig.ini"
// (CommuniConfigObject.h). Values are UTF-8.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Interface.h"
#include "framework/services/TesseraIntf.h"
#include "outside/frameinfo/CommuniConfigObject.h"
#include "outside/frameinfo/DataVO.h"
#include "outside/frameinfo/FrameApi.h"

namespace kwo::frame {

// The frame's record of a sub-application.
struct TSubAppRecord {
    std::string code;
    std::string name;
    std::string number;  // product number
    std::string version;
    std::string versionText;   // second version text
    std::string path;          // its folder
    std::string userPath;      // its per-user folder
    std::string dbConfigFile;  // relative to path
    std::string sysConfigFile;
    std::string userConfigFile;
    std::vector<std::string> modules;  // file names of its modules
    std::vector<std::string> list;
    bool canUse = true;
    TDataVO data;  // object entries: the communication configurations by name
    std::vector<std::unique_ptr<TCommuniConfigObject>> configs;
};

// Reads the configuration of the frame in `appPath` (the application folder); the state of an earlier
// configuration is replaced. False with the reason; the frame keeps no sub-applications then.
FRAME_API bool LoadFrameConfig(const std::string& appPath, std::string& error);
// Forgets configuration, company, connections, window and the frame's callbacks (the frame closing);
// the company directory stays with the company manager that installed it.
FRAME_API void ResetFrame();

// Application.
FRAME_API std::string GetAppPath();
FRAME_API std::string vuAppVerTypeCode();
FRAME_API std::string vuFrameAppCode();
FRAME_API int vuFrameInnerVer();
FRAME_API std::string GetMainFrameVersion();
FRAME_API std::string GetMicroPortalInfo();  // the micro-portal record's text
FRAME_API std::string GetMainFrameInfo();    // the main-frame information record's text
// The portal record's kind code for the running posture; false when the frame has no such record.
FRAME_API bool GetPortalInfoByRTPosture(int posture, std::string& kindCode);
FRAME_API bool ISRunAtXSB();
FRAME_API bool ISRunAtXSB4();
FRAME_API bool ISRunAtXSB5();
// "XX-XX-XX-XX-XX-XX" per physical network adapter, one per line.
FRAME_API std::string GetPhysicalMacAddressListStr();

// Sub-applications.
FRAME_API const TSubAppRecord* GetpSubAppInfo(const std::string& code);
// The record of the sub-application one of whose modules is the file `modulePath`; null when none.
FRAME_API const TSubAppRecord* GetSubAppMoudleByPath(const std::string& modulePath);
FRAME_API const TSubAppRecord* GetCurSubAppInfo();
FRAME_API std::string GetCurSubAppCode();
FRAME_API void SetCurSubAppCode(const std::string& code);
FRAME_API std::vector<std::string> GetALLSubAppCodeList();
FRAME_API std::vector<std::string> GetALLProductCodeList();
FRAME_API bool CheckSubAppCanUse(const std::string& code);
FRAME_API std::string GetSubAppPath(const std::string& code);
FRAME_API std::string GetSubAppUserPath(const std::string& code);  // empty code: the frame's user folder
FRAME_API std::string GetSubAppSysConfigFile(const std::string& code);
FRAME_API std::string GetSubAppUserConfigFile(const std::string& code);

// Data objects. The company information is null while no company is open.
FRAME_API TDataVO* GetCompanyInfoVO();
FRAME_API TDataVO& GetMainFrameDataVO();
FRAME_API TDataVO& GetUserInfoVO();

// The company directory: how the frame finds a company by taxpayer number (the company manager
// installs it). It fills the company information and its tax-agent sub-object, or answers false with
// the reason.
using CompanyLoader =
    std::function<bool(const std::string& nsrsbh, TDataVO& company, TDataVO& agent, std::string& error)>;
FRAME_API void SetCompanyLoader(CompanyLoader loader);
// Opens the company of the number in the frame's context. 0 when it is open now, 1 when no company of
// that number is known, 2 without a company directory; the reason goes to the frame's debug log.
FRAME_API int SwitchCompanyContext(const std::string& nsrsbh, const std::string& options);
// Closes the company context.
FRAME_API void CloseCompanyContext();

// Database connections by name ("GRSDSMainCon", "KxAccountMainCon").
FRAME_API void RegisterDBConnection(const std::string& name, Ref<IDBMechanism> connection);
// Empty with the reason when the frame has no connection of that name.
FRAME_API Ref<IDBMechanism> GetDBConnection(const std::string& name, std::string& error);

// The frame's logs: "<data folder>/Logs/FrameDebug.log" and "FrameDB.log", one line per entry.
FRAME_API void WriteDebugLog(const std::string& text);
FRAME_API void WriteDBDebugLog(const std::string& connectionName, const std::string& text);

// The main window, which receives the frame messages (FrameMessage.h). The frame registers it; the
// pointer is dropped when the window is destroyed.
FRAME_API void SetMainFrameWindow(QWidget* window);
FRAME_API QWidget* GetMainFrameHandle();
// Sends the main window the frame message `code` (empty text) once the events in hand have run; from
// any thread, nothing without a window. The message is made here, in the frame library, so that a
// module unloaded meanwhile leaves nothing of its own in the window's queue.
FRAME_API void PostFrameMessage(int code);
FRAME_API intptr_t GetCurParentForm();
FRAME_API void EnableMainForm(bool enabled);

// The frame's functions by code and menu key. The runner answers 0 when it ran the function and may
// change the parameter text (adding "ExecuteMsg" when it could not). Without a runner the answer is 1
// with "ExecuteMsg".
using FunctionRunner =
    std::function<int(const std::string& code, const std::string& key, std::string& params)>;
FRAME_API void SetFunctionRunner(FunctionRunner runner);
FRAME_API int ExecuteFuncEx(const std::string& code, const std::string& key, std::string& params);

// Status bar, form closing and the automatic database backup settings: kept by the frame and passed
// to its window through the callback.
using FrameCommand = std::function<void(const std::string& command, int index, const std::string& text)>;
FRAME_API void SetFrameCommandHandler(FrameCommand handler);
FRAME_API void SetFrameStatusBar(int index, const std::string& text);
FRAME_API std::string GetFrameStatusBar(int index);
FRAME_API void CloseALLOtherForm(intptr_t keep);
FRAME_API bool SetAutoDBSaveRestoreEx(const std::string& params);
FRAME_API std::string GetAutoDBSaveRestore();

}  // namespace kwo::frame
