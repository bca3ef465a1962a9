#pragma once
// What the payroll host takes from outside, read under limits before anything copies it: the request
// of an event (from the payroll program) and the reply of the bureau's server that a pass-through hands
// back. Both are JSON, whose copying and printing recurse once per level, and both may be of any size.
//
// The limits are settings (an environment variable when set, else the default):
//
//   KWO_PAYROLL_MAX_REQUEST_BYTES   64 MiB   the text of one request
//   KWO_PAYROLL_MAX_REPLY_BYTES     64 MiB   the bureau's reply of one pass-through
//   KWO_PAYROLL_MAX_JSON_DEPTH      64       objects and arrays inside each other, in both
//   KWO_PAYROLL_MAX_TEXT_BYTES      1024     one text member of a payee

#include <cstddef>
#include <string>
#include <string_view>

#include "integration/hostfactory/PayrollEventJson.h"

namespace kwo::payroll {

struct TEventLimits {
    size_t requestBytes = size_t{64} * 1024 * 1024;
    size_t replyBytes = size_t{64} * 1024 * 1024;
    int jsonDepth = 64;
    size_t textBytes = 1024;

    static TEventLimits Load();
};

// The request of an event: a JSON object in UTF-8 within the limits. Otherwise false, and `answer` is
// the error envelope ("10000001", empty data) with the reason.
bool ParseEventRequest(std::string_view text, const TEventLimits& limits, json& request,
                       TEventAnswer& answer);

// The bureau's reply of a pass-through, within the limits, as the answer's "data" (the plain form);
// false with "10000801" and the reason when it is too large, nests too deep or is no JSON.
bool TakeBureauReply(std::string_view reply, const TEventLimits& limits, TEventAnswer& answer);
// The same size check alone, for the sealed form that hands the reply back unparsed.
bool BureauReplyWithin(std::string_view reply, const TEventLimits& limits, TEventAnswer& answer);

// Why a payee's members cannot be stored: a text member that is no UTF-8, holds a control character
// (a payee's name none at all, other members no more than tabs and line breaks) or is longer than the
// limit; empty when every member can be.
std::string PayeeMembersFault(const json& element, const TEventLimits& limits);

}  // namespace kwo::payroll
