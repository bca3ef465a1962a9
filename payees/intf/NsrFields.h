#pragma once
// The fields of a payee record, in published order: name, kind and the table that stores them.
// Interface, record, property table and the statements of the store are all made from this one list.
//
// Kinds: TEXT, INT, MONEY (four-decimal amount), DATE (a day; the no-date 0100-01-01 when empty),
// STAMP (date and time). Tables: ZB the main table NSRJCXXZB, FB the secondary table NSRJCXXFB.

#include <string>
#include <type_traits>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"

#define KWO_NSR_FIELDS(X)                                                       \
    X(KJYWRID, INT, ZB)     /* agent id */                                      \
    X(NSRID, TEXT, ZB)      /* payee id */                                      \
    X(GH, TEXT, ZB)         /* job number */                                    \
    X(XM, TEXT, ZB)         /* name */                                          \
    X(XMZW, TEXT, ZB)       /* second name (Chinese or English) */              \
    X(ZZLX, TEXT, ZB)       /* identity document kind code */                   \
    X(ZZHM, TEXT, ZB)       /* identity document number */                      \
    X(QTZZLX, TEXT, ZB)     /* other document kind */                           \
    X(QTZZHM, TEXT, ZB)     /* other document number */                         \
    X(GJ, TEXT, ZB)         /* nationality code */                              \
    X(XB, TEXT, ZB)         /* sex code: 1 male, 2 female */                    \
    X(CSNY, DATE, ZB)       /* birth date */                                    \
    X(XL, TEXT, ZB)         /* education */                                     \
    X(ZW, TEXT, ZB)         /* position */                                      \
    X(NSRZT, INT, ZB)       /* 0 normal, 1 abnormal */                          \
    X(NSRSBH, TEXT, ZB)     /* taxpayer identification number */                \
    X(SFCJ, INT, ZB)        /* disabled */                                      \
    X(SFGL, INT, ZB)        /* lonely elderly */                                \
    X(SFLS, INT, ZB)        /* martyr's family */                               \
    X(CJZH, TEXT, ZB)       /* disability certificate number */                 \
    X(LSZH, TEXT, ZB)       /* martyr-family certificate number */              \
    X(NSRBZ, TEXT, ZB)      /* remark */                                        \
    X(SFJWRY, INT, ZB)      /* overseas person */                               \
    X(SFBMD, INT, ZB)       /* on the white list */                             \
    X(SFGY, INT, ZB)        /* employment type: 10, 21, 22 or 29 */             \
    X(SFGD, INT, ZB)        /* shareholder or investor */                       \
    X(GRGBZE, MONEY, ZB)    /* personal share capital */                        \
    X(GRTZBL, MONEY, ZB)    /* personal investment ratio (percent) */           \
    X(RZSGRQ, DATE, ZB)     /* employment start date */                         \
    X(LZRQ, DATE, ZB)       /* leaving date */                                  \
    X(LXDZ_SHENG, TEXT, ZB) /* residence: province, city, county, street */     \
    X(LXDZ_SHI, TEXT, ZB)                                                       \
    X(LXDZ_QX, TEXT, ZB)                                                        \
    X(LXDZ_JD, TEXT, ZB)                                                        \
    X(LXDZ, TEXT, ZB)                                                           \
    X(HJSZD_SHENG, TEXT, ZB) /* household registration */                       \
    X(HJSZD_SHI, TEXT, ZB)                                                      \
    X(HJSZD_QX, TEXT, ZB)                                                       \
    X(HJSZD_JD, TEXT, ZB)                                                       \
    X(HJSZD_XXDZ, TEXT, ZB)                                                     \
    X(NEWLXDZ_SHENG, TEXT, ZB) /* contact address */                            \
    X(NEWLXDZ_SHI, TEXT, ZB)                                                    \
    X(NEWLXDZ_QX, TEXT, ZB)                                                     \
    X(NEWLXDZ_JD, TEXT, ZB)                                                     \
    X(NEWLXDZ_XXDZ, TEXT, ZB)                                                   \
    X(LXDH, TEXT, ZB)     /* phone */                                           \
    X(SJHM, TEXT, ZB)     /* mobile */                                          \
    X(DZYX, TEXT, ZB)     /* e-mail */                                          \
    X(TXDZ, TEXT, ZB)     /* postal address */                                  \
    X(KHYH, TEXT, ZB)     /* bank */                                            \
    X(YHZH, TEXT, ZB)     /* bank account */                                    \
    X(GZDW, TEXT, ZB)     /* employer */                                        \
    X(CSD, TEXT, ZB)      /* country of birth */                                \
    X(SCRJSJ, DATE, ZB)   /* first entry */                                     \
    X(YJLJSJ, DATE, ZB)   /* expected departure */                              \
    X(SSSY, TEXT, ZB)     /* tax reasons */                                     \
    X(JNRZDWMC, TEXT, ZB) /* employer in China: name, address, code, post */    \
    X(JNRZDWDZ, TEXT, ZB)                                                       \
    X(JNRZKJYWRBM, TEXT, ZB)                                                    \
    X(JNRZYZBM, TEXT, ZB)                                                       \
    X(JNSPDWMC, TEXT, ZB) /* hiring party in China */                           \
    X(JNSPDWDZ, TEXT, ZB)                                                       \
    X(JNSPKJYWRBM, TEXT, ZB)                                                    \
    X(JNSPYZBM, TEXT, ZB)                                                       \
    X(JWPQDWMC, TEXT, ZB) /* sending party abroad */                            \
    X(JWPQDWDZ, TEXT, ZB)                                                       \
    X(JWZFFMC, TEXT, ZB) /* paying party abroad */                              \
    X(JWZFFDZ, TEXT, ZB)                                                        \
    X(JWZFFYZBM, TEXT, ZB)                                                      \
    X(RZZT, INT, ZB)      /* identity verification state */                     \
    X(SBZT, INT, ZB)      /* submission state */                                \
    X(SBZTMS, TEXT, ZB)   /* reason of a failed submission */                   \
    X(DJXH, TEXT, ZB)     /* registration serial at the bureau */               \
    X(ZZRDJXH, TEXT, ZB)  /* natural-person registration number */              \
    X(ZZRDZDAH, TEXT, ZB) /* natural-person file number */                      \
    X(ZZRDAH, TEXT, ZB)                                                         \
    X(SSJP, TEXT, ZB)          /* search key of the name */                     \
    X(TSRYBZ, INT, ZB)         /* special-case person */                        \
    X(XMQRBZ, INT, ZB)         /* name confirmed after a failed verification */ \
    X(GXSJ, STAMP, ZB)         /* last change */                                \
    X(WJRLXDZ_SHENG, TEXT, FB) /* foreigner's contact address */                \
    X(WJRLXDZ_SHI, TEXT, FB)                                                    \
    X(WJRLXDZ_QX, TEXT, FB)                                                     \
    X(WJRLXDZ_JD, TEXT, FB)                                                     \
    X(WJRLXDZ_XXDZ, TEXT, FB)

namespace kwo {

enum class NsrKind { TEXT, INT, MONEY, DATE, STAMP };
enum class NsrTable { ZB, FB };

template <NsrKind K>
using NsrType = std::conditional_t<
    K == NsrKind::TEXT, std::string,
    std::conditional_t<K == NsrKind::INT, int, std::conditional_t<K == NsrKind::MONEY, Amount, DateTime>>>;
template <NsrKind K>
using NsrArg = std::conditional_t<K == NsrKind::TEXT, const std::string&, NsrType<K>>;

enum class NsrField : int {
#define KWO_NSR_ENUM(NAME, KIND, TABLE) NAME,
    KWO_NSR_FIELDS(KWO_NSR_ENUM)
#undef KWO_NSR_ENUM
        Count
};

inline constexpr int kNsrFieldCount = static_cast<int>(NsrField::Count);

struct NsrFieldDesc {
    const char* name;
    NsrKind kind;
    NsrTable table;
};

inline constexpr NsrFieldDesc kNsrFields[] = {
#define KWO_NSR_DESC(NAME, KIND, TABLE) {#NAME, NsrKind::KIND, NsrTable::TABLE},
    KWO_NSR_FIELDS(KWO_NSR_DESC)
#undef KWO_NSR_DESC
};

inline constexpr const NsrFieldDesc& FieldDesc(NsrField f) {
    return kNsrFields[static_cast<int>(f)];
}

}  // namespace kwo
