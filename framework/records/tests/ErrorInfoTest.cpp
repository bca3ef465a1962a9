/*
 * Drives TErrorInfo through the IErrorInfo interface and pins down the state of a new and of a
 * cleared record, the text a user gets for a code and message, and what each setter changes. Each
 * test makes its own records, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "framework/records/ErrorInfo.h"

namespace {

using kwo::Ref;
using kwo::TErrorInfo;

TEST(ErrorInfo, NewRecordHasCodeZeroAndClearLeavesCodeOne) {
    Ref<kwo::IErrorInfo> e(new TErrorInfo);
    EXPECT_EQ(e->GetErrorCode(), 0);
    EXPECT_EQ(e->GetErrorMsg(), "");
    e->SetError(7, "失败");
    // Clear stores code 1, not the 0 of a new record, so the two states can be told apart.
    e->Clear();
    EXPECT_EQ(e->GetErrorCode(), 1);
    EXPECT_EQ(e->GetErrorMsg(), "");
    // Clear through the business-object interface is the same operation.
    e->SetError(7, "失败");
    static_cast<kwo::IBusinessObject*>(e.get())->Clear();
    EXPECT_EQ(e->GetErrorCode(), 1);
}

// The message is shown only if it is not empty and the code is below 1000000: 999999 shows it,
// 1000000 gives the general text with the code in brackets. Negative codes count as below.
TEST(ErrorInfo, ErrorTextHidesInternalCodesAndEmptyMessages) {
    struct Case {
        int code;
        const char* message;
        const char* text;
    } cases[] = {
        {1000001, "[TPageInfo.Init]boom", "系统处理失败，请联系服务商。错误代码[1000001]"},
        {1000002, "", "系统处理失败，请联系服务商。错误代码[1000002]"},
        {5, "", "系统处理失败，请联系服务商。错误代码[5]"},
        {5, "人员不存在", "人员不存在"},
        {-3, "人员不存在", "人员不存在"},
        {999999, "边界", "边界"},
        {1000000, "边界", "系统处理失败，请联系服务商。错误代码[1000000]"},
    };
    Ref<kwo::IErrorInfo> e(new TErrorInfo);
    for (const auto& c : cases) {
        e->SetError(c.code, c.message);
        EXPECT_EQ(e->GetErrorText(), c.text) << c.code << " " << c.message;
    }
}

TEST(ErrorInfo, SettersFormatAndAssign) {
    Ref<kwo::IErrorInfo> e(new TErrorInfo);
    e->SetErrorMsg("仅消息");
    EXPECT_EQ(e->GetErrorCode(), 0);  // the code stays
    e->SetErrorCode(2);
    EXPECT_EQ(e->GetErrorMsg(), "仅消息");

    std::string name = "张三";
    e->SetErrorFmt(1, "第%d行[%s]%s", 3, name, "有误");
    EXPECT_EQ(e->GetErrorCode(), 1);
    EXPECT_EQ(e->GetErrorMsg(), "第3行[张三]有误");
    e->SetErrorFmt(1, "100%");  // no arguments: the pattern is taken as it is
    EXPECT_EQ(e->GetErrorMsg(), "100%");
    // Far longer than a usual message, so a formatter with a small fixed buffer would cut it and
    // fail here.
    std::string longText(5000, 'x');
    e->SetErrorFmt(1, "%s", longText);
    EXPECT_EQ(e->GetErrorMsg().size(), 5000u);

    Ref<kwo::IErrorInfo> copy(new TErrorInfo);
    e->SetError(1000001, "异常");
    copy->Assign(e.get());
    EXPECT_EQ(copy->GetErrorCode(), 1000001);
    EXPECT_EQ(copy->GetErrorMsg(), "异常");
}

}  // namespace
