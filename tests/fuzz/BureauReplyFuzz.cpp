// Replies of the bureau's server to a pass-through of the payroll host: taken under the limits and
// handed back in the answer, plain and sealed.

#include "integration/hostfactory/EventRequest.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::payroll;
    static const TEventLimits limits = TEventLimits::Load();
    const std::string_view reply = kwo::fuzz::Bytes(data, size);
    TEventAnswer plain;
    if (TakeBureauReply(reply, limits, plain)) {
        const json copy = plain.Body();
        (void)WriteEnvelope(copy);
    }
    (void)plain.Text();
    TEventAnswer sealed;
    (void)BureauReplyWithin(reply, limits, sealed);
    (void)sealed.Text();
    return 0;
}
