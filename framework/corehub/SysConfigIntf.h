#pragma once
// The system settings: SysConfig.ini of this installation over the one shipped with the program, over
// the defaults below. The files are read once, at first use.
//
// A Boolean setting is true for "1" or "true" (any case); an integer that is not a number gives its
// default.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

// (type, accessor, section, key, default)
#define KWO_SYSCONFIG_BOOLS(X)                                                            \
    X(bool, GetCheckZFGJJSX, "SysConfig", "CheckZFGJJSX", true)                           \
    X(bool, GetCXGJJYXKC, "SysConfig", "CXGJJYXKC", false)                                \
    X(bool, GetCheckNJSX, "SysConfig", "CheckNJSX", true)                                 \
    X(bool, GetCXNJYXKC, "SysConfig", "CXNJYXKC", false)                                  \
    X(bool, GetSYYLBXEditable, "SysConfig", "SYYLBXEditable", false)                      \
    X(bool, CanSyylbxUse, "SysConfig", "CanSyylbxUse", false)                             \
    X(bool, ShowZBXSYJKBX, "SysConfig", "ShowZBXSYJKBX", true)                            \
    X(bool, GetIsRegCheckSBMM, "SysConfig", "IsRegCheckSBMM", false)                      \
    X(bool, GetSFQYZDBF, "SysConfig", "SFQYZDBF", true)                                   \
    X(bool, GetIsLogInByPortalgate, "SysConfig", "IsLogInByPortalgate", false)            \
    X(bool, IsShowYHDDYSZ, "SysConfig", "IsShowYHDDYSZ", false)                           \
    X(bool, NeedDZBSZH, "SysConfig", "NeedDZBSZH", false)                                 \
    X(bool, Show1YMZ, "SysConfig", "Show1YMZ", false)                                     \
    X(bool, UseCA, "SysConfig", "UseCA", true)                                            \
    X(bool, CheckLXDH, "SysConfig", "CheckLXDH", true)                                    \
    X(bool, OnlyCheckGYLXDH, "SysConfig", "OnlyCheckGYLXDH", false)                       \
    X(bool, CanSBIfNotSFYZ, "SysConfig", "CanSBIfNotSFYZ", false)                         \
    X(bool, IsCqwjr, "SysConfig", "IsCqwjr", false) /* credential images of foreigners */ \
    X(bool, GetCanEditLWBCYSBSE, "SysConfig", "CanEditLWBCYSBSE", false)                  \
    X(bool, GetNCXYSJB, "SysConfig", "NCXYSJB", false)                                    \
    X(bool, GetHZSB, "SysConfig", "HZSB", false)                                          \
    X(bool, GetShowXnNsr, "SysConfig", "ShowXnNsr", true)                                 \
    X(bool, GetIfAutoGetFeedback, "SysConfig", "IfAutoGetFeedback", true)                 \
    X(bool, isKickOutZeroIncome, "SysConfig", "KICKOUTZEROINCOME", false)                 \
    X(bool, CanUseSCJYYHDDY, "SysConfig", "CanUseSCJYYHDDY", false)                       \
    X(bool, SFGLSKSSSWJG, "SysConfig", "SFGLSKSSSWJG", false)                             \
    X(bool, GetSelfInitFunc, "SysConfig", "SelfInitFunc", false)                          \
    X(bool, GetCanDeclareCurrentSDYF, "SysConfig", "CanDeclareCurrentSDYF", false)        \
    X(bool, GetNeedCheckCA, "SysConfig", "NeedCheckCA", false)                            \
    X(bool, GetSelectNextSDYF, "SysConfig", "SelectNextSDYF", false)                      \
    X(bool, GetShowSDYFChangeMessage, "SysConfig", "ShowSDYFChangeMessage", false)        \
    X(bool, GetShowSwitchSKJN, "SysConfig", "ShowSwitchSKJN", false)                      \
    X(bool, GetShowTDHYReport, "SysConfig", "ShowTDHYReport", true)                       \
    X(bool, GetShowUpgrade, "SysConfig", "ShowUpgrade", false)                            \
    X(bool, GetShowXSGReport, "SysConfig", "ShowXSGReport", true)                         \
    X(bool, GetSimpleDeclareMode, "SysConfig", "SimpleDeclareMode", false)                \
    X(bool, GetIsNeedPreMonthFeedBack, "SysConfig", "isNeedPreMonthFeedBack", false)      \
    X(bool, SaveSBMM, "SysConfig", "SaveSBMM", true)                                      \
    X(bool, CheckSBDtyzm, "SysConfig", "CheckSBDtyzm", false)                             \
    X(bool, GetConnectedBIMS, "SysConfig", "ConnectedBIMS", false)

#define KWO_SYSCONFIG_INTS(X)                                                                          \
    X(int, GetBlockSize, "SysConfig", "BlockSize", 2000) /* ids per month-deletion chunk */            \
    X(int, GetZCMS, "SysConfig", "ZCMS", 0)              /* 0 network and media, 1 network, 2 media */ \
    X(int, GetMaxCompanyCount, "SysConfig", "MaxCompanyCount", 30)                                     \
    X(int, GetPayType, "PayTaxes", "PayType", 0)                                                       \
    X(int, GetPageSize, "SysConfig", "PageSize", 1000) /* rows per grid page */                        \
    X(int, GetAutoGetFeedbackWaittingTime, "SysConfig", "AutoGetFeedbackWaittingTime", 30)             \
    X(int, GetFkInterval, "SysConfig", "FkInterval", 0) /* least seconds between sends */              \
    X(int, GetAutoFeedbackTime, "SysConfig", "AutoFeedbackTime", 30)                                   \
    X(int, GetFkIntervalDtmm, "SysConfig", "FkIntervalDtmm", 60) /* seconds between one-time codes */  \
    X(int, GetBLYearCount, "SysConfig", "BLYearCount", 5)        /* years offered for late filing */

#define KWO_SYSCONFIG_TEXTS(X)                                                           \
    X(std::string, GetIdentifyURL, "SysConfig", "IdentifyURL", "")                       \
    X(std::string, GetCJLSGLJMSXDM, "SysConfig", "CJLSGLJMSXDM", "SXA031900042")         \
    X(std::string, GetCJLSGLJMXZDM, "SysConfig", "CJLSGLJMXZDM", "0005012710")           \
    X(std::string, GetChannelID, "SysConfig", "ChannelID", "GDDS.ZJNB.GSQD")             \
    X(std::string, GetTranID, "SysConfig", "TranID", "SWZJ.GSGL.SB.CLWWXTSBXX")          \
    X(std::string, GetChannelID_ZF, "SysConfig", "ChannelID_ZF", "GDDS.NFWB.DZBST")      \
    X(std::string, GetTranID_ZF, "SysConfig", "TranID_ZF", "SWZJ.GSGL.SH.SB.JSWWXTSBZF") \
    X(std::string, GetDKDJGuidFileName, "SysConfig", "DKDJGuidFileName", "myGuide.xml")  \
    X(std::string, GetFirstUseHint, "SysConfig", "FirstUseHint", "")                     \
    X(std::string, GetXTZXKYYF, "SysConfig", "XTZXKYYF", "") /* earliest usable month yyyyMM */

class ISysConfig : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{B7934831-57F8-4B7F-BE6F-940493A3B02F}");
    using Base = IBusinessObject;

#define KWO_SYSCONFIG_GETTER(T, NAME, SECTION, KEY, DEFAULT) virtual T NAME() = 0;
    KWO_SYSCONFIG_BOOLS(KWO_SYSCONFIG_GETTER)
    KWO_SYSCONFIG_INTS(KWO_SYSCONFIG_GETTER)
    KWO_SYSCONFIG_TEXTS(KWO_SYSCONFIG_GETTER)
#undef KWO_SYSCONFIG_GETTER

    // "CJLSGLJMSE" of [SysConfig], default 0.00: the relief amount of the reduction for disabled
    // persons, lonely elderly and martyrs' families.
    virtual Amount GetCJLSGLJMSE() = 0;
    // True when "ASDXM" reads "0", its default; the income-kind code is not consulted.
    virtual bool SDXMEnable(const std::string& sdxm) = 0;

    // Fixed answers of this client.
    virtual bool GetNeedSetJMSE() = 0;      // false
    virtual bool IsCompanyCountCtrl() = 0;  // false
    virtual bool CheckSBMM() = 0;           // SysConfig/CheckSBMM, on unless set: new passwords are checked

    // Any value of the settings, else the default.
    virtual std::string ReadValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) = 0;
};

}  // namespace kwo
