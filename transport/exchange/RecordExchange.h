#pragma once
// How the HTTP records of the pipe link map onto exchanges: the worker turns a request record into
// the exchange it asks for and the answer into a response record; the module reads the failure text
// of the worker back into an exchange error.

#include <string>

#include "transport/exchange/HttpExchange.h"
#include "transport/pipe/PipeRecords.h"

namespace kwo {

// TLS 1.0 is allowed only for the TLS method smTLSv1 and only when `allowTls10`.
HttpExchangeRequest ExchangeOfRecord(const pipe::TIdHttpDatas& r, bool allowTls10);
pipe::TIdHttpResponse RecordOfResponse(const HttpExchangeResponse& r, std::string body);
// The worker's failure text for an answer it stopped reading at kMaxAnswerBytes.
inline constexpr const char* kWorkerAnswerTooLarge = "Answer too large: read no further than the limit";
// The exchange error of a worker's failure text ("[-100]Error connecting: ...").
HttpError ErrorOfWorkerText(const std::string& text);

}  // namespace kwo
