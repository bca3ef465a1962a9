#pragma once
// What the bridge asks of the running frame program itself: exports of the executable, looked up by
// name at each call (the program links with its symbols exported). Missing exports make the bridge's
// operations answer false or empty.
//
//   bool IncMultiProcWebBrowser(intptr_t panel, const char* address, uint8_t flag, const char* option,
//                               intptr_t, intptr_t)
//   bool ShowOnlineHelps(const char* subAppCode, const char* helpKey, std::string* params)
//   bool CloseOnlineHelps(std::string* text)
//   bool SetChannelMenuMsgNum(const char* channel, int number)
//   bool SetCustomNavMenuStyle(const char* menuName, const char* params)
//   void GetFunNavigation(kwo::IFunNavigation** out, intptr_t form, const char* data, uint8_t flag)
//        (out receives one reference, or stays null)
//   void GetCloudInf(const char* code, std::string* params, std::string* error, kwo::ICloudBackup** out)

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

// The frame program's cloud backup: records that rows of a table changed.
class ICloudBackup : public virtual IInterface {
  public:
    KWO_INTERFACE("{C2B5E7A4-1F3D-4B8E-9A60-7D2E4C1B5F93}");
    virtual void AppendOrModify(const std::string& tableName, const std::string& regId,
                                const std::string& subGroupName, const std::string& businessMonth,
                                const std::string& filter, const std::string& restoreFilter,
                                const std::string& packName, const std::string& nsrsbh) = 0;
};

}  // namespace kwo
