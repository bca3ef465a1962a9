// The text parsers: amounts, dates, GBK, parameter texts and identity numbers.

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/ParamText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/DateParse.h"
#include "payees/manager/IdCardNumber.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = kwo::fuzz::Bytes(data, size);
    (void)kwo::Amount::Parse(text);
    (void)kwo::DateTime::Parse(text);
    (void)kwo::StrToDateTimeDefEx(std::string(text), kwo::DateTime::Zero());
    if (auto utf8 = kwo::GbkToUtf8(text))
        (void)kwo::Utf8ToGbk(*utf8);
    (void)kwo::GbkLength(text);
    (void)kwo::Utf8Length(text);
    const std::string params(text);
    (void)kwo::GetParamValue(params, "SERVICEDLL");
    (void)kwo::UnescapeParamValue(kwo::EscapeParamValue(params));
    (void)kwo::DeleteParamValue(kwo::SetParamValue(params, "KEY", params), "KEY");
    (void)kwo::CheckIdCardNumber(text);
    (void)kwo::ReadIdCardNumber(text);
    (void)kwo::IdCardCheckChar(text);
    return 0;
}
