#pragma once
// The exports of the old-rules desk module olddesk, by which the frame drives sub-application "93":
// InitSubApp (the whole start, login included), ExtraInit (the frame's login step: done when InitSubApp
// went through), ShowFrmView (the main desk), the channel and menu answers, FreeDLLProc, and the
// settings pages.
//
// A buffer export reads the zero-terminated parameter text in `buffer` and writes its answer back when
// it fits `capacity` with its terminating zero; otherwise the buffer keeps its text. No export lets an
// exception out.

#include <cstddef>
#include <cstdint>

#define DESK_EXPORT extern "C" __attribute__((visibility("default")))

DESK_EXPORT bool InitSubApp(intptr_t appHandle, intptr_t reserved);
DESK_EXPORT void ExtraInit(intptr_t appHandle, intptr_t reserved, char* buffer, size_t capacity);
DESK_EXPORT bool ShowFrmView(intptr_t reserved, intptr_t host, char* buffer, size_t capacity);
DESK_EXPORT int ShowOnlineHelps(intptr_t, intptr_t, char* buffer, size_t capacity);
DESK_EXPORT bool DkdjInitByOtherSubApp(intptr_t, intptr_t, intptr_t);
DESK_EXPORT bool DkdjInitSCJY(intptr_t, intptr_t, char* buffer, size_t capacity);
DESK_EXPORT bool LeftBottomImageClick(intptr_t, intptr_t, intptr_t);
DESK_EXPORT void ShowSCJY_CL(intptr_t, intptr_t, char* buffer, size_t capacity);
DESK_EXPORT void OperationClick(intptr_t, intptr_t, intptr_t);
DESK_EXPORT void CanSwitchVersionVisible(intptr_t, intptr_t, char* buffer, size_t capacity);
DESK_EXPORT void SwitchVersion(intptr_t, intptr_t, intptr_t);
DESK_EXPORT bool FreeDLLProc(intptr_t, intptr_t);
// The months of a period that hold declarations (buffer in: the period; out: "202103,202104,full").
DESK_EXPORT bool GetDataBusinessMonths(intptr_t, intptr_t, char* buffer, size_t capacity);

// The settings pages: each fills the given parent control.
#define DESK_PAGE_EXPORT(name)                                                                            \
    DESK_EXPORT void name(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, \
                          intptr_t)
DESK_PAGE_EXPORT(ShowDeclareSecuritySet);
DESK_PAGE_EXPORT(ShowDeclareModeSet);
DESK_PAGE_EXPORT(ShowPayTaxModeSet);
DESK_PAGE_EXPORT(ShowLogPwdMgr);
DESK_PAGE_EXPORT(ShowDeptSet);
DESK_PAGE_EXPORT(ShowAppModeSet);
DESK_PAGE_EXPORT(ShowCompanyInfo);
DESK_PAGE_EXPORT(ShowTaxInfoMgr);
DESK_PAGE_EXPORT(ShowConfigInfoMgr);
DESK_PAGE_EXPORT(ShowTaxorInfo);
