#pragma once
// The withholding agent's record and lists of agents.

#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

// The agent's published properties: (C++ type, name, property kind). Interface, record and property
// table are all made from this one list.
#define KWO_KJYWR_FIELDS(X)                                                                    \
    X(int, KJYWRID, Integer)            /* agent id, the KJYWRID of every withholding table */ \
    X(std::string, KJYWRBM, String)     /* agent code: its taxpayer number as registered */    \
    X(std::string, KJYWRMC, String)     /* name */                                             \
    X(std::string, DJXH, String)        /* registration serial number */                       \
    X(std::string, NSRSBH, String)      /* taxpayer identification number */                   \
    X(std::string, SWDJZH, String)      /* tax registration number */                          \
    X(std::string, ZGSWJG, String)      /* competent tax office code */                        \
    X(std::string, ZGSWJGMC, String)    /* its name */                                         \
    X(std::string, ZGSWSKFJ_DM, String) /* tax sub-office code */                              \
    X(std::string, ZGSWSKFJ_MC, String) /* its name */                                         \
    X(std::string, XSJGDM, String)                                                             \
    X(std::string, JDXZDM, String) /* street code */                                           \
    X(std::string, DZBSZH, String) /* online filing account */                                 \
    X(std::string, FRDB, String)   /* legal representative */                                  \
    X(std::string, CWFZR, String)  /* financial officer */                                     \
    X(std::string, BSRXM, String)  /* filer's name */                                          \
    X(std::string, BMBH, String)   /* department number */                                     \
    X(std::string, BMMC, String)   /* department name */                                       \
    X(bool, FBMSBSFQY, Boolean)    /* declaring by department switched on */                   \
    X(int, FBMSBBABZ, Integer)     /* 1 = files by department */                               \
    X(int, FBMSBZT, Integer)       /* department-filing state, 0 after department changes */   \
    X(int, SBMS, Integer)          /* declaration mode: 1 network, 0 media */                  \
    X(DateTime, GXSJ, DateTime)    /* update time of the bureau data, zero before a refresh */ \
    X(std::string, BZ, String)     /* remark; "UnLocalInit" in the placeholder */              \
    X(int, NJBABZ, Integer)        /* 1 = the agent may declare annuities */                   \
    X(bool, SFSS, Boolean)         /* listed company */                                        \
    X(Amount, ZGB, Currency)       /* total share capital */                                   \
    X(std::string, JJLX, String)   /* economic type code */                                    \
    X(std::string, JJLXMC, String) /* its name */                                              \
    X(std::string, QYLX, String)   /* enterprise type */                                       \
    X(std::string, HYDM, String)   /* industry code */                                         \
    X(std::string, HYMC, String)   /* industry name */                                         \
    X(DateTime, DJRQ, Date)        /* registration date */                                     \
    X(std::string, KZZTDJLX_MC, String)                                                        \
    X(std::string, NSRZTMC, String)                                                            \
    X(std::string, LXDZ, String) /* address */                                                 \
    X(std::string, YZBM, String) /* postcode */                                                \
    X(std::string, LXDH, String) /* telephone */                                               \
    X(std::string, DZYX, String) /* e-mail */                                                  \
    X(std::string, SFZDGS, String)                                                             \
    X(std::string, DWLSGX_DM, String)                                                          \
    X(std::string, SSGLY_DM, String)

// The remark of the record that stands for "no agent loaded yet".
inline constexpr const char* kUnLocalInit = "UnLocalInit";

class IKjywrInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{479853AE-80A4-4413-8ABC-E12993E11E20}");
    using Base = IBusinessObject;

#define KWO_KJYWR_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;             \
    virtual void Set##NAME(const T& value) = 0;
    KWO_KJYWR_FIELDS(KWO_KJYWR_ACCESSORS)
#undef KWO_KJYWR_ACCESSORS
};

class IKjywrInfos : public virtual IInterface {
  public:
    KWO_INTERFACE("{0EC9DE48-72A5-4FCF-8EE9-B0CEF14A7F47}");

    virtual int GetCount() = 0;
    virtual Ref<IKjywrInfo> GetItem(int index) = 0;  // empty outside the list
    virtual void Clear() = 0;
    virtual int Add(IKjywrInfo* item) = 0;  // the new index; -1 for a null item
    // Index of the agent whose KJYWRBM equals the text without regard to case; -1 when absent.
    virtual int IndexOf(const std::string& kjywrbm) = 0;
};

}  // namespace kwo
