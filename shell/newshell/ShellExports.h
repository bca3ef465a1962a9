#pragma once
// The exports of the shell module newshell: the frame starts the sub-application with InitSubApp, has
// the login run by ExtraInit (unless InitSubApp ran it), shows the home page with ShowFrmView, asks the
// navigation queries, and ends with FreeDLLProc.
//
// A buffer export reads the zero-terminated parameter text in `buffer` and writes its answer back into
// it; `capacity` is the buffer's size in bytes. An answer that does not fit (with its terminating zero)
// is not written: the buffer keeps its text. Answer keys: "ExecuteRet" ("True"/"False"), "returncode"
// ("1" on failure), "ChannelCanVisible" ("1"/"0"). No export lets an exception out.

#include <cstddef>
#include <cstdint>

#define SHELL_EXPORT extern "C" __attribute__((visibility("default")))

SHELL_EXPORT bool InitSubApp(intptr_t appHandle, intptr_t reserved);
SHELL_EXPORT void ExtraInit(intptr_t appHandle, intptr_t reserved, char* buffer, size_t capacity);
SHELL_EXPORT bool ShowFrmView(intptr_t reserved, intptr_t host, char* buffer, size_t capacity);
SHELL_EXPORT bool FreeDLLProc(intptr_t reserved1, intptr_t reserved2);
SHELL_EXPORT void AirInit(intptr_t reserved1, intptr_t reserved2, intptr_t reserved3);
SHELL_EXPORT void ShowSCJY_CL(intptr_t reserved1, intptr_t reserved2, char* buffer, size_t capacity);
SHELL_EXPORT void IsShowMutiCompany(intptr_t reserved1, intptr_t reserved2, char* buffer, size_t capacity);
SHELL_EXPORT void CanSwitchVersionVisible(intptr_t reserved1, intptr_t reserved2, char* buffer,
                                          size_t capacity);
SHELL_EXPORT void IsShowSBFSB_CL(intptr_t reserved1, intptr_t reserved2, char* buffer, size_t capacity);
SHELL_EXPORT void DoSBFSBClick(intptr_t reserved1, intptr_t reserved2, intptr_t reserved3);
SHELL_EXPORT void SwitchVersion(intptr_t reserved1, intptr_t reserved2, intptr_t reserved3);
// The online user manual: the document on the manual server of the system settings ([Help]
// "ManualServer"), opened by the desktop's handler; without a server the user is told so.
SHELL_EXPORT void OperationClick(intptr_t parent, intptr_t reserved1, intptr_t reserved2);
SHELL_EXPORT void ShowMutilCompanyViewer(intptr_t appHandle, intptr_t reserved1, intptr_t reserved2);
// The settings centre of the frame, and the shell's pages in it: each fills the given parent control.
SHELL_EXPORT void ShowSystemSetting(intptr_t appHandle, intptr_t reserved1, intptr_t reserved2);
#define SHELL_PAGE_EXPORT(name)                                                                         \
    SHELL_EXPORT void name(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, \
                           intptr_t, intptr_t, intptr_t)
SHELL_PAGE_EXPORT(ShowPayTaxModeSet);
SHELL_PAGE_EXPORT(ShowCompanyInfo);
SHELL_PAGE_EXPORT(ShowTaxInfoMgr);
SHELL_PAGE_EXPORT(ShowTaxorInfo);
SHELL_PAGE_EXPORT(ShowLogPwdMgr);
SHELL_PAGE_EXPORT(ShowDeclareSecuritySet);
SHELL_PAGE_EXPORT(ShowDownLoadZXFJKC);
SHELL_PAGE_EXPORT(ShowTaxBaseSetting);
SHELL_PAGE_EXPORT(ShowDeclareModeSet);

// The signatures, for the frame that finds the exports by name.
using KwoInitSubAppFn = bool (*)(intptr_t, intptr_t);
using KwoExtraInitFn = void (*)(intptr_t, intptr_t, char*, size_t);
using KwoShowFrmViewFn = bool (*)(intptr_t, intptr_t, char*, size_t);
using KwoFreeDLLProcFn = bool (*)(intptr_t, intptr_t);
using KwoChannelQueryFn = void (*)(intptr_t, intptr_t, char*, size_t);
using KwoChannelActionFn = void (*)(intptr_t, intptr_t, intptr_t);
using KwoSettingsPageFn = void (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                   intptr_t, intptr_t);
