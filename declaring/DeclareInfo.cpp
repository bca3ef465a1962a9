#include "declaring/DeclareInfo.h"

#include <cstdio>

#include <algorithm>
#include <mutex>
#include <utility>

#include "declaring/DeclaringTexts.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

using T = TKWO_DeclareInfo;

// The interface getters are not const; reading a property changes nothing.
template <auto Getter>
auto Read(const T& record) {
    return (const_cast<T&>(record).*Getter)();
}

template <auto Getter, auto Setter>
void Publish(PropListBuilder<T>& builder, const char* name) {
    builder.Property(
        name, [](const T& record) { return Read<Getter>(record); },
        [](T& record, decltype(Read<Getter>(std::declval<const T&>())) value) { (record.*Setter)(value); });
}

// Keeps the characters GBK can hold, one code point at a time.
std::string KeepGbk(const std::string& text) {
    if (Utf8ToGbk(text))
        return text;
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, text.size() - i);
        const std::string one = text.substr(i, n);
        if (Utf8ToGbk(one))
            kept += one;
        i += n;
    }
    return kept;
}

}  // namespace

// A field published through its virtual getter and setter.
#define KWO_DECLARE_INFO_PUBLISH(NAME, KIND, ...) Publish<&T::Get##NAME, &T::Set##NAME>(b, #NAME);

const PropList& TKWO_DeclareInfo::ClassProps() {
    static const PropList list = [] {
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        KWO_DECLARE_INFO_FIELDS_A(KWO_DECLARE_INFO_PUBLISH)
        Publish<&T::GetZFPCH, &T::SetZFPCH>(b, "ZFPCH");
        KWO_DECLARE_INFO_FIELDS_B(KWO_DECLARE_INFO_PUBLISH)
        return b.Build();
    }();
    return list;
}

std::string TKWO_DeclareInfo::GetStatusText() {
    const int sbfkbz = GetSBFKBZ();
    const int sbbz = GetSBBZ();
    if (sbfkbz == 4)
        return "申报失败";
    if (sbbz == 0 || sbbz == 1)
        return "未申报";
    if (sbfkbz == 5)
        return kDeclarationInProcessText;
    if (sbfkbz == 3) {
        switch (GetZFBZ()) {
            case 1:
                return "申报成功,作废成功";
            case 0:
                return "申报成功,作废失败";
            case 2:
            case -1:
                return kVoidingText;
            default:
                break;
        }
        switch (GetKKFKBZ()) {
            case 0:
                // Nothing due is nothing left unpaid.
                return GetYBTSE() > Amount() ? "申报成功,未扣款" : "申报成功,无需扣款";
            case 1:
                return "申报成功,扣款成功";
            case 2:
                return "申报成功,扣款失败";
            case 3:
                return "申报成功,无需扣款";
            case 4:
                return "申报成功,扣款已冻结";
            case 5:
                return "申报成功,扣款处理中";
            default:
                return "";
        }
    }
    if (sbfkbz == 0 && sbbz == 2)
        return "已申报未反馈";
    return "";
}

TDeclareActions TKWO_DeclareInfo::GetEnabledActions() {
    const int sbbz = GetSBBZ();
    const int zfbz = GetZFBZ();
    const int kkfkbz = GetKKFKBZ();
    TDeclareActions actions;
    if (sbbz != 2)
        actions.Include(daDeclare);
    if (GetSBLX() == 1 && sbbz != 2)
        actions.Include(daRevokeAmend);
    if (sbbz == 2 && (zfbz == 2 || (kkfkbz != 1 && kkfkbz != 3)))
        actions.Include(daFeedback);
    if (sbbz == 2 && GetSBFKBZ() == 3 && zfbz != 2) {
        actions.Include(daStartAmend);
        if (kkfkbz == 0 || kkfkbz == 3)
            actions.Include(daCancel);
        if (kkfkbz == 0)
            actions.Include(daPay);
    }
    return actions;
}

void TKWO_DeclareInfo::SetZFPCH(const std::string& value) {
    ZFPCH_ = KeepGbk(value);
}

std::string DeclareActionName(TDeclareAction action) {
    switch (action) {
        case daDeclare:
            return "daDeclare";
        case daFeedback:
            return "daFeedback";
        case daCancel:
            return "daCancel";
        case daPay:
            return "daPay";
        case daStartAmend:
            return "daStartAmend";
        case daRevokeAmend:
            return "daRevokeAmend";
        case daNull:
            return "daNull";
    }
    return "";
}

std::string DeclareActionsText(TDeclareActions actions) {
    std::string text;
    for (int a = daDeclare; a < daNull; ++a) {
        if (actions.Contains(static_cast<TDeclareAction>(a))) {
            if (!text.empty())
                text += ',';
            text += DeclareActionName(static_cast<TDeclareAction>(a));
        }
    }
    return text;
}

std::string MakeWYSBH(const std::string& bblb, const std::string& kjywrbm, DateTime at, int sblx, int sbcs) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "_%d_%02d", sblx, sbcs);
    return bblb + "_" + kjywrbm + "_" + at.Format("yyyyMMddhhnnsszzz") + tail;
}

DateTime UniqueDeclarationStamp(DateTime at) {
    static std::mutex lock;
    static int64_t last = 0;
    std::lock_guard<std::mutex> guard(lock);
    last = at.Millis() > last ? at.Millis() : last + 1;
    return DateTime::FromMillis(last);
}

void StartDeclaration(IKWO_DeclareInfo* info, const TNewDeclaration& start, DateTime at) {
    info->SetSBLX(start.sblx);
    info->SetSBCS(start.sbcs);
    info->SetZFBZ(-2);
    info->SetSDYF(start.sdyf);
    info->SetKJYF(start.kjyf);
    info->SetKJYWRID(start.kjywrid);
    info->SetWYSBH(MakeWYSBH(info->GetBBLB(), start.kjywrbm, at, start.sblx, start.sbcs));
}

}  // namespace kwo
