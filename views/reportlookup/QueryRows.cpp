/*
 * Turns short field lists into property tables and stores the rows they describe. Describe parses
 * a list into a RowKind whose getters and setters reach a row's values_ by slot, and TQueryRow
 * creates one value per slot in the same order. Two numberings meet here: a property index counts
 * the inherited properties first, while a slot starts at 0 with the row's own first field. The
 * tables are built on first use and stay in place, because rows and callers hold pointers into
 * them.
 */
#include "views/reportlookup/QueryRows.h"

#include <algorithm>
#include <sstream>

namespace kwo::reportlookup {

// Lets the accessors made by Describe reach the private values_ of a row. The casts and the slot
// are unchecked, so an accessor may only be used on a TQueryRow of the kind it was made for.
struct RowAccess {
    static const PropValue& Get(const TBusinessObject& o, int i) {
        return static_cast<const TQueryRow&>(o).values_[static_cast<size_t>(i)];
    }
    static void Set(TBusinessObject& o, int i, const PropValue& v) {
        static_cast<TQueryRow&>(o).values_[static_cast<size_t>(i)] = v;
    }
};

namespace {

// "NAME" an amount, "NAME:s" a text, "NAME:i" an integer.
RowKind Describe(std::string code, const std::string& fields) {
    // The inherited properties go first; the constructor and the typed reads rely on this when
    // they subtract their count from an index.
    std::vector<PropInfo> props = TBusinessObject::ClassProps().Items();
    std::istringstream words(fields);
    std::string word;
    for (int i = 0; words >> word; ++i) {
        PropInfo p;
        const auto colon = word.find(':');
        p.name = word.substr(0, colon);
        // A word without a colon, or with a letter other than s or i, becomes an amount. "GH:s"
        // gives the text property GH, and plain "SL" gives the amount SL.
        const char type = colon == std::string::npos ? 'a' : word[colon + 1];
        p.kind = type == 's' ? PropKind::String : type == 'i' ? PropKind::Integer : PropKind::Currency;
        const int slot = i;
        p.get = [slot](const TBusinessObject& o) { return RowAccess::Get(o, slot); };
        p.set = [slot](TBusinessObject& o, const PropValue& v) { RowAccess::Set(o, slot, v); };
        props.push_back(std::move(p));
    }
    return RowKind{std::move(code), PropList(std::move(props))};
}

// The trailing space matters, as it does at each break inside the lists below: without it "SL" and
// "BQSRE" would be read as one property "SLBQSRE".
const char* const kDetailHead = "GH:s XM:s ZZLX:s ZZHM:s SDXM:s SL ";
const char* const kPersonHead = "SKSSQQ:s SDXM:s ";

// The order of fields within a kind fixes their slots, so a field inserted in the middle moves the
// index of those after it.
const std::vector<RowKind>& DetailKinds() {
    static const std::vector<RowKind> kinds = {
        Describe("SB0701", std::string(kDetailHead) +
                               "BQSRE LJSRE BQMSSR LJMSSR LJJBJCFY JBYLAOBXF JBYLBXF SYBXF ZFGJJ BQZXKCFY "
                               "LJZXKCFY ZNJYZC ZFDKLXZC ZFZJZC SYLRZC LJZXFJKCFY NJ SYJKBX SYYLBX QT BQQTKC "
                               "LJQTKC BQZYKCJZE LJZYKCJZE LJYNSSDE SSKCS LJYNSE BQJMSE LJJMSE LJYKJSE YYJSE "
                               "YBTSE"),
        Describe("SB0702", std::string(kDetailHead) +
                               "SRE MSSR CCYZ YXKCSF QT SQKCXM JBJCFY ZYKCJZE YNSSDE YNSE JMSE YKJSE YYJSE "
                               "YBTSE"),
        Describe("SB0636", std::string(kDetailHead) +
                               "ZQZHH:s GPDM:s GPMC:s MGJSJG ZRGFS:i ZRSRE XJ YZ HLSF YNSSDE KJSE"),
        Describe("SB0703", std::string(kDetailHead) +
                               "SRE MSSR CCYZ YXKCSF QT SQKCXM JBJCFY ZYKCJZE YNSSDE SSKCS YNSE XDSL JMSE "
                               "YYJSE YBTSE"),
    };
    return kinds;
}

// The order matches kGRSBSheets in GRSBSheetLayout.h, whose column strings use these property
// names; a renamed field has to be renamed there too.
const std::vector<RowKind>& PersonKindTable() {
    static const std::vector<RowKind> kinds = {
        Describe("HZ",
                 std::string(kPersonHead) +
                     "SR MSSR JCFY JBYANGLAOBXF JBYILIAOBXF SYBX ZFGJJ ZNJY ZFDKLX SYLR ZFZJ JXJY NJ "
                     "SYJKBX SYYLBX QTKC SQKCXMCCYZ SQKCXMYXKCDSF SQKCXMQT ZYKCDJZE JMSE LJYKJSE BQYKJSE "
                     "LJYKJSE_1 BQYKJSE_1 YBTSE"),
        Describe("YKYJ",
                 std::string(kPersonHead) +
                     "BQSR BQFY BQMSSR BQJCFY JBYANGLAOBXF JBYILIAOBXF SYBXF ZFGJJ BQZNJY BQSYLR "
                     "BQZFDKLX BQZFZJ BQJXJY NJ SYJKBX SYYLBX YXKCDSF QT BQZYKCDJZE LJSR LJJCFY LJZXKC "
                     "LJZNJY LJZFDKLX LJZFZJ LJSYLR LJJXJY LJZXFJKCHJ LJQTKC LJZYKCDJZE YJYNSSDE SL "
                     "SSKCS LJYNSE LJJMSE LJYKJSE YKJSE YBTSE BZ:s"),
        Describe("FLSD", std::string(kPersonHead) +
                             "SR MSSR SQKCXMCCYZ SQKCXMYXKCDSF SQKCXMQT JCFY ZYKCDJZE JAJSBL YNSSDE SL SSKCS "
                             "YNSE JMSE YINGKJSE YIKJSE YBTSE BZ:s"),
        Describe("XSGZR", std::string(kPersonHead) +
                              "ZQZHH:s GPDM:s GPMC:s MGJSJG ZRGS ZRSRE XSGYZJHLSFXJ YZ HLSF YNSSDE KJSE"),
        Describe("FJM", std::string(kPersonHead) +
                            "SR FY MSSR SQKCXMCCYZ SQKCXMYXKCDSF SQKCXMQT SQKCXMHJ JCFY ZYKCDJZE JAJSBL "
                            "YNSSDE SL SSKCS YNSE XDSL JMSE YKJSE YBTSE BZ:s"),
    };
    return kinds;
}

}  // namespace

const RowKind* DetailKind(const std::string& reportKind) {
    for (const RowKind& k : DetailKinds())
        if (k.code == reportKind)
            return &k;
    return nullptr;
}

const std::vector<const RowKind*>& PersonKinds() {
    // Collected by reference from the static table, so the pointers stay valid; pointers to copies
    // made in the loop would dangle.
    static const std::vector<const RowKind*> kinds = [] {
        std::vector<const RowKind*> out;
        for (const RowKind& k : PersonKindTable())
            out.push_back(&k);
        return out;
    }();
    return kinds;
}

// The row keeps only a pointer to its kind, which must outlive it; the static tables above do.
TQueryRow::TQueryRow(const RowKind& kind) : TBusinessObject(&kind.props), kind_(&kind) {
    const int base = TBusinessObject::ClassProps().Count();
    // The lower bound of 0 keeps a negative difference from turning into a huge size_t.
    values_.reserve(static_cast<size_t>(std::max(0, kind.props.Count() - base)));
    for (int i = base; i < kind.props.Count(); ++i) {
        // Each slot starts with the type its property declares, so an unfilled row already reads
        // as empty text, 0 or a zero amount.
        switch (kind.props.At(i).kind) {
            case PropKind::String:
                values_.emplace_back(std::string());
                break;
            case PropKind::Integer:
                values_.emplace_back(int64_t{0});
                break;
            default:
                values_.emplace_back(Amount());
        }
    }
}

Amount TQueryRow::AmountOf(int index) const {
    // The index is that of the property list, inherited ones included: with 2 inherited
    // properties, index 7 is slot 5, which is SL in a detail row. An inherited property gives a
    // negative slot and therefore reads as 0.
    const int slot = index - TBusinessObject::ClassProps().Count();
    if (slot < 0 || slot >= static_cast<int>(values_.size()))
        return Amount();
    const PropValue& v = values_[static_cast<size_t>(slot)];
    if (const Amount* a = std::get_if<Amount>(&v))
        return *a;
    // Integers count as whole units, so a ZRGFS of 300 can be summed like an amount of 300.
    if (const int64_t* n = std::get_if<int64_t>(&v))
        return Amount::FromYuan(*n);
    return Amount();
}

std::string TQueryRow::TextOf(int index) const {
    const int slot = index - TBusinessObject::ClassProps().Count();
    if (slot < 0 || slot >= static_cast<int>(values_.size()))
        return std::string();
    const PropValue& v = values_[static_cast<size_t>(slot)];
    // The kind is looked up by the full index but the value by slot; mixing them up would format a
    // value by another property's type.
    return PropValueToText(kind_->props.At(index).kind, v);
}

}  // namespace kwo::reportlookup
