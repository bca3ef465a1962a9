#pragma once
// The business-income declaration-feedback service: it makes the declaration records the payment
// service reads the declared investors into. A record holds its enterprise row and its investor row,
// business objects whose published properties are the columns of the declaration tables (the
// prepayment tables SCJY_YJSB_QYXX / SCJY_YJSB_TZZXX and the annual tables SCJY_NDSB_CZZS_QYXX /
// SCJY_NDSB_CZZS_TZZXX, both kinds' columns in one row), so that a table row is copied in by column name
// (docs/SCJYDeclareFeedback.md).

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"

namespace kwo {

#define KWO_SCJY_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;            \
    virtual void Set##NAME(const T& value) = 0;

// The enterprise row: every column of both enterprise tables, then the tax period as dates (filled from
// BEGINDATE/ENDDATE or ZSQ_Q/ZSQ_Z by whoever loads the row).
#define KWO_SCJY_QYXX_FIELDS(X)        \
    X(int, KJYWRID, Integer)           \
    X(int, ID, Integer)                \
    X(int, SBZSFS, Integer)            \
    X(int, QYLX, Integer)              \
    X(int, SBFS, Integer)              \
    X(int, SBLX, Integer)              \
    X(int, HDEDXX, Integer)            \
    X(Amount, HDXXHDSE, Currency)      \
    X(Amount, HDXXHDSL, Currency)      \
    X(int, HDXXZSFS, Integer)          \
    X(Amount, BQLRZE, Currency)        \
    X(Amount, BQSRZE, Currency)        \
    X(Amount, BQCBFYZE, Currency)      \
    X(Amount, QTFFQDYNSSDE, Currency)  \
    X(Amount, SNDYNSSDE, Currency)     \
    X(Amount, YSSDL, Currency)         \
    X(Amount, HDSE, Currency)          \
    X(Amount, YQNDKS, Currency)        \
    X(std::string, ENDDATE, String)    \
    X(std::string, BEGINDATE, String)  \
    X(Amount, BTZDWJYSD, Currency)     \
    X(Amount, ZGFLF, Currency)         \
    X(Amount, LXZC, Currency)          \
    X(Amount, JYGYSYJZ, Currency)      \
    X(Amount, ZJFY, Currency)          \
    X(Amount, SHBXF, Currency)         \
    X(Amount, GHJF, Currency)          \
    X(Amount, ZGJYJF, Currency)        \
    X(Amount, YWZDF, Currency)         \
    X(Amount, ZFGJJ, Currency)         \
    X(Amount, WXZCTX, Currency)        \
    X(Amount, ZCSS, Currency)          \
    X(Amount, GGFYWXCF, Currency)      \
    X(Amount, ZBXZC, Currency)         \
    X(Amount, JTZBJ, Currency)         \
    X(Amount, TZZGZXJ, Currency)       \
    X(Amount, ZNSGPCSS, Currency)      \
    X(Amount, TZZJTFY, Currency)       \
    X(Amount, WGZC, Currency)          \
    X(Amount, SSZNJ, Currency)         \
    X(Amount, ZZJZ, Currency)          \
    X(Amount, WXZCSR, Currency)        \
    X(Amount, SRZE, Currency)          \
    X(Amount, YYFY, Currency)          \
    X(Amount, GLFY, Currency)          \
    X(Amount, CWFY, Currency)          \
    X(Amount, YYSJFJ, Currency)        \
    X(Amount, YYWZC, Currency)         \
    X(Amount, YQNDSYTZ, Currency)      \
    X(Amount, JNSTJSD, Currency)       \
    X(Amount, JMBKS, Currency)         \
    X(Amount, GZLXSR, Currency)        \
    X(Amount, NSJSEQT, Currency)       \
    X(Amount, LRZE, Currency)          \
    X(Amount, NSTZZJE, Currency)       \
    X(Amount, NSTZJSE, Currency)       \
    X(Amount, JMCBFY, Currency)        \
    X(int, NPJZGRS, Integer)           \
    X(Amount, GZZE, Currency)          \
    X(int, TZZRS, Integer)             \
    X(Amount, ZJEQT, Currency)         \
    X(Amount, CGGDBZKCDXMHJ, Currency) \
    X(Amount, BYXKCDXMHJ, Currency)    \
    X(std::string, ZSQ_Q, String)      \
    X(std::string, ZSQ_Z, String)      \
    X(int, ZSNF, Integer)              \
    X(Amount, CB, Currency)            \
    X(Amount, SUNS, Currency)          \
    X(DateTime, SKSSQQ, Date)          \
    X(DateTime, SKSSQZ, Date)

// The investor row: every column of both investor tables.
#define KWO_SCJY_TZZXX_FIELDS(X)      \
    X(int, KJYWRID, Integer)          \
    X(int, ID, Integer)               \
    X(std::string, TZZXM, String)     \
    X(int, ZZLX, Integer)             \
    X(std::string, ZZHM, String)      \
    X(Amount, FPBL, Currency)         \
    X(Amount, YNSSDE, Currency)       \
    X(Amount, QNYNSSDE, Currency)     \
    X(Amount, BQSJJSYNSSDE, Currency) \
    X(Amount, SNDYNSSDE, Currency)    \
    X(Amount, BQSJYJSE, Currency)     \
    X(Amount, SL, Currency)           \
    X(Amount, SSKCS, Currency)        \
    X(Amount, BQYJSE, Currency)       \
    X(Amount, JMSE, Currency)         \
    X(int, SBZT, Integer)             \
    X(int, FKZT, Integer)             \
    X(int, SBCS, Integer)             \
    X(std::string, WYSBH, String)     \
    X(std::string, KKFKXX, String)    \
    X(std::string, SBFKXX, String)    \
    X(int, KKZT, Integer)             \
    X(Amount, YNSE, Currency)         \
    X(Amount, YYJSE, Currency)        \
    X(Amount, YBTSE, Currency)        \
    X(Amount, SJYJ, Currency)         \
    X(Amount, SJYuJ, Currency)        \
    X(Amount, TZZJCFY, Currency)      \
    X(Amount, SYJKBX, Currency)       \
    X(std::string, YHDZSPHM, String)  \
    X(Amount, TZDK, Currency)         \
    X(Amount, QTKC, Currency)         \
    X(Amount, SYYLBX, Currency)       \
    X(std::string, SBXH, String)      \
    X(std::string, SBLSH, String)     \
    X(Amount, JBYLAOBXF, Currency)    \
    X(Amount, JBYLBXF, Currency)      \
    X(Amount, SYBXF, Currency)        \
    X(Amount, ZFGJJ, Currency)        \
    X(Amount, NJ, Currency)           \
    X(Amount, ZYKCDJZE, Currency)     \
    X(int, ZFZT, Integer)             \
    X(int, SBLX, Integer)             \
    X(std::string, SBSJ, String)      \
    X(std::string, FKSJ, String)      \
    X(std::string, KKSJ, String)      \
    X(int, DYCS, Integer)             \
    X(Amount, YXKCFY, Currency)       \
    X(Amount, TZZJMFY, Currency)      \
    X(Amount, QNYYJSE, Currency)      \
    X(Amount, QCWJSE, Currency)       \
    X(Amount, QNYJSE, Currency)       \
    X(int, ZSNF, Integer)             \
    X(Amount, JYSYJZ, Currency)

class ISCJYQYXX : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A71}");
    KWO_SCJY_QYXX_FIELDS(KWO_SCJY_ACCESSORS)
};

class ISCJYTZZXX : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A72}");
    KWO_SCJY_TZZXX_FIELDS(KWO_SCJY_ACCESSORS)
};

// One declaration of one investor: kind 1 prepayment, 2 annual (annual sub-kind 1 an assessed annual
// declaration, 2 the reconciliation), the enterprise id, the declaration serial number sent to the
// bureau, and the two rows.
class ISCJYDeclareInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A73}");
    virtual int GetQYID() = 0;
    virtual void SetQYID(int id) = 0;
    virtual int GetSBLB() = 0;
    virtual void SetSBLB(int kind) = 0;
    virtual int GetNDSBLX() = 0;
    virtual void SetNDSBLX(int kind) = 0;
    virtual std::string GetSBXH() = 0;
    virtual void SetSBXH(const std::string& sbxh) = 0;
    virtual Ref<ISCJYQYXX> GetQYXX() = 0;
    virtual void SetQYXX(ISCJYQYXX* row) = 0;
    virtual Ref<ISCJYTZZXX> GetTZZXX() = 0;
    virtual void SetTZZXX(ISCJYTZZXX* row) = 0;
};

class ISCJYDeclareFeedback : public virtual IInterface {
  public:
    KWO_INTERFACE("{886C5BEB-008C-43D5-B5D3-0E7A17B5A6F6}");
    // Each a fresh object; a new declaration record has no rows.
    virtual Ref<ISCJYDeclareInfo> NewDeclareInfo() = 0;
    virtual Ref<ISCJYQYXX> NewQYXX() = 0;
    virtual Ref<ISCJYTZZXX> NewTZZXX() = 0;
};

}  // namespace kwo
