// JSON answers: parsed with the limits, then copied and printed as the wire links do.

#include "hub/netmanagers/AnswerJson.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json answer = kwo::ParseAnswerJson(kwo::fuzz::Bytes(data, size), "fuzz");
    if (!answer.is_discarded()) {
        nlohmann::json copy = answer;
        (void)copy.dump();
    }
    return 0;
}
