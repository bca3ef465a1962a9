// Requests of the payroll host's event interface: read under the limits, then copied, read member by
// member and answered as the operations do.

#include "integration/hostfactory/EventRequest.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kwo::payroll;
    static const TEventLimits limits = TEventLimits::Load();
    json request;
    TEventAnswer answer;
    if (!ParseEventRequest(kwo::fuzz::Bytes(data, size), limits, request, answer)) {
        (void)answer.Text();
        return 0;
    }
    const json copy = request;  // as the operations keep the current request
    for (const char* member : {"khdId", "nsrsbh", "sdyf", "name", "skipVerify", "bblb"}) {
        (void)MemberText(copy, member);
        (void)MemberInt(copy, member);
        (void)MemberBool(copy, member);
    }
    for (const char* list : {"employeeList", "gzxjList"})
        if (auto it = copy.find(list); it != copy.end() && it->is_array())
            for (const json& element : *it)
                answer.Data()["fault"] = PayeeMembersFault(element, limits);
    answer.Data()["request"] = copy;
    (void)answer.Text();
    return 0;
}
