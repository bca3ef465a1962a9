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
#include "framework/module/RecordFields.h"

namespace kwo {

// Columns the declaration records publish in the same places: of the annual reconciliation's enterprise
// table the cost and adjustment items from the staff education fund to the total income,
#define KWO_SCJY_CZZS_COST_FIELDS(X) \
    X(ZGJYJF, MONEY)                 \
    X(YWZDF, MONEY)                  \
    X(ZFGJJ, MONEY)                  \
    X(WXZCTX, MONEY)                 \
    X(ZCSS, MONEY)                   \
    X(GGFYWXCF, MONEY)               \
    X(ZBXZC, MONEY)                  \
    X(JTZBJ, MONEY)                  \
    X(TZZGZXJ, MONEY)                \
    X(ZNSGPCSS, MONEY)               \
    X(TZZJTFY, MONEY)                \
    X(WGZC, MONEY)                   \
    X(SSZNJ, MONEY)                  \
    X(ZZJZ, MONEY)                   \
    X(WXZCSR, MONEY)                 \
    X(SRZE, MONEY)
// its operating, management and financial expenses, business taxes and non-operating expenses,
#define KWO_SCJY_CZZS_EXPENSE_FIELDS(X) \
    X(YYFY, MONEY)                      \
    X(GLFY, MONEY)                      \
    X(CWFY, MONEY)                      \
    X(YYSJFJ, MONEY)                    \
    X(YYWZC, MONEY)
// its loss offsets, tax adjustments and staff figures; and of the investor tables the columns from the
// declaration serial number to the declaration kind.
#define KWO_SCJY_CZZS_ADJUST_FIELDS(X) \
    X(YQNDSYTZ, MONEY)                 \
    X(JNSTJSD, MONEY)                  \
    X(JMBKS, MONEY)                    \
    X(GZLXSR, MONEY)                   \
    X(NSJSEQT, MONEY)                  \
    X(LRZE, MONEY)                     \
    X(NSTZZJE, MONEY)                  \
    X(NSTZJSE, MONEY)                  \
    X(JMCBFY, MONEY)                   \
    X(NPJZGRS, INT)                    \
    X(GZZE, MONEY)
#define KWO_SCJY_TZZ_DECLARED_FIELDS(X) \
    X(SBXH, TEXT)                       \
    X(SBLSH, TEXT)                      \
    X(JBYLAOBXF, MONEY)                 \
    X(JBYLBXF, MONEY)                   \
    X(SYBXF, MONEY)                     \
    X(ZFGJJ, MONEY)                     \
    X(NJ, MONEY)                        \
    X(ZYKCDJZE, MONEY)                  \
    X(ZFZT, INT)                        \
    X(SBLX, INT)

// The enterprise row: every column of both enterprise tables, then the tax period as dates (filled from
// BEGINDATE/ENDDATE or ZSQ_Q/ZSQ_Z by whoever loads the row).
#define KWO_SCJY_QYXX_FIELDS(X)     \
    X(KJYWRID, INT)                 \
    X(ID, INT)                      \
    X(SBZSFS, INT)                  \
    X(QYLX, INT)                    \
    X(SBFS, INT)                    \
    X(SBLX, INT)                    \
    X(HDEDXX, INT)                  \
    X(HDXXHDSE, MONEY)              \
    X(HDXXHDSL, MONEY)              \
    X(HDXXZSFS, INT)                \
    X(BQLRZE, MONEY)                \
    X(BQSRZE, MONEY)                \
    X(BQCBFYZE, MONEY)              \
    X(QTFFQDYNSSDE, MONEY)          \
    X(SNDYNSSDE, MONEY)             \
    X(YSSDL, MONEY)                 \
    X(HDSE, MONEY)                  \
    X(YQNDKS, MONEY)                \
    X(ENDDATE, TEXT)                \
    X(BEGINDATE, TEXT)              \
    X(BTZDWJYSD, MONEY)             \
    X(ZGFLF, MONEY)                 \
    X(LXZC, MONEY)                  \
    X(JYGYSYJZ, MONEY)              \
    X(ZJFY, MONEY)                  \
    X(SHBXF, MONEY)                 \
    X(GHJF, MONEY)                  \
    KWO_SCJY_CZZS_COST_FIELDS(X)    \
    KWO_SCJY_CZZS_EXPENSE_FIELDS(X) \
    KWO_SCJY_CZZS_ADJUST_FIELDS(X)  \
    X(TZZRS, INT)                   \
    X(ZJEQT, MONEY)                 \
    X(CGGDBZKCDXMHJ, MONEY)         \
    X(BYXKCDXMHJ, MONEY)            \
    X(ZSQ_Q, TEXT)                  \
    X(ZSQ_Z, TEXT)                  \
    X(ZSNF, INT)                    \
    X(CB, MONEY)                    \
    X(SUNS, MONEY)                  \
    X(SKSSQQ, DATE)                 \
    X(SKSSQZ, DATE)

// The investor row: every column of both investor tables.
#define KWO_SCJY_TZZXX_FIELDS(X)    \
    X(KJYWRID, INT)                 \
    X(ID, INT)                      \
    X(TZZXM, TEXT)                  \
    X(ZZLX, INT)                    \
    X(ZZHM, TEXT)                   \
    X(FPBL, MONEY)                  \
    X(YNSSDE, MONEY)                \
    X(QNYNSSDE, MONEY)              \
    X(BQSJJSYNSSDE, MONEY)          \
    X(SNDYNSSDE, MONEY)             \
    X(BQSJYJSE, MONEY)              \
    X(SL, MONEY)                    \
    X(SSKCS, MONEY)                 \
    X(BQYJSE, MONEY)                \
    X(JMSE, MONEY)                  \
    X(SBZT, INT)                    \
    X(FKZT, INT)                    \
    X(SBCS, INT)                    \
    X(WYSBH, TEXT)                  \
    X(KKFKXX, TEXT)                 \
    X(SBFKXX, TEXT)                 \
    X(KKZT, INT)                    \
    X(YNSE, MONEY)                  \
    X(YYJSE, MONEY)                 \
    X(YBTSE, MONEY)                 \
    X(SJYJ, MONEY)                  \
    X(SJYuJ, MONEY)                 \
    X(TZZJCFY, MONEY)               \
    X(SYJKBX, MONEY)                \
    X(YHDZSPHM, TEXT)               \
    X(TZDK, MONEY)                  \
    X(QTKC, MONEY)                  \
    X(SYYLBX, MONEY)                \
    KWO_SCJY_TZZ_DECLARED_FIELDS(X) \
    X(SBSJ, TEXT)                   \
    X(FKSJ, TEXT)                   \
    X(KKSJ, TEXT)                   \
    X(DYCS, INT)                    \
    X(YXKCFY, MONEY)                \
    X(TZZJMFY, MONEY)               \
    X(QNYYJSE, MONEY)               \
    X(QCWJSE, MONEY)                \
    X(QNYJSE, MONEY)                \
    X(ZSNF, INT)                    \
    X(JYSYJZ, MONEY)

KWO_KIND_INTERFACE(ISCJYQYXX, IBusinessObject, "{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A71}",
                   KWO_SCJY_QYXX_FIELDS);

KWO_KIND_INTERFACE(ISCJYTZZXX, IBusinessObject, "{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A72}",
                   KWO_SCJY_TZZXX_FIELDS);

// One declaration of one investor: kind 1 prepayment, 2 annual (annual sub-kind 1 an assessed annual
// declaration, 2 the reconciliation), the enterprise id, the declaration serial number sent to the
// bureau, and the two rows.
#define KWO_SCJY_DECLARE_FIELDS(X) \
    X(QYID, INT)                   \
    X(SBLB, INT)                   \
    X(NDSBLX, INT)                 \
    X(SBXH, TEXT)

class ISCJYDeclareInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{5A0F3C21-8E4B-4D7A-9B16-2C3D4E5F6A73}");
    KWO_SCJY_DECLARE_FIELDS(KWO_FIELD_ABSTRACT)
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
