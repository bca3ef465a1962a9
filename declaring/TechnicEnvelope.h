#pragma once
// The texts that carry a declaration to the tax authority, each built from given values: the service
// envelope (technic file) with its head and body, the business request that the envelope of a
// declaration carries, the invalidation request and the feedback request. The generator gathers the
// values; these functions only lay them out, so that a layout can be checked from fixed values.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwo {

// The envelope value "macdz" of the platform bridge's address list (one address per line): empty for
// none; fewer than 12 lines joined by "," (a line holding a blank, a comma or a quotation mark in
// quotation marks, inner ones doubled); 12 or more: the first 11 lines, each followed by ",".
std::string FormatMacList(const std::string& lines);

struct TTechnicHead {
    std::string tranId;
    std::string channelId;
    std::string tranSeq;
    std::string tranDate;  // the first 8 digits of the 17-digit time stamp
    std::string tranTime;  // the 9 digits after them
    std::vector<std::pair<std::string, std::string>> expands;  // name, value; in the envelope's order
};

// The envelope: declaration (one blank before "?>"), CR LF, <service> with the service namespace,
// CR LF, the head, "<body><![CDATA[" + body + "]]></body>" CR LF, "</service>". A "]]>" inside the body
// closes the body's CDATA after "]]" and opens a new one, so the body reads back unchanged.
std::string BuildTechnicEnvelope(const std::string& serviceNamespace, const TTechnicHead& head,
                                 const std::string& body);

// Where a text written a piece at a time goes, and a text that writes itself so, in order.
using TextSink = std::function<void(std::string_view)>;
using TextChunks = std::function<void(const TextSink&)>;

// The same envelope written to `write` a piece at a time, its body the pieces of `body` joined: neither
// the body nor the envelope is held whole (a month of a million payees declares a body of a few
// hundred megabytes).
void WriteTechnicEnvelope(const std::string& serviceNamespace, const TTechnicHead& head,
                          const TextChunks& body, const TextSink& write);

struct TBusinessRequest {
    std::string jywysbh;  // the declaration's WYSBH
    std::string yzpzzlDm;
    std::string djxh;
    std::string sblxDm;
    std::string version;
    std::string sssqq;  // first day of the income month, "yyyy-mm-dd"
    std::string sssqz;  // last day
    std::string yzpzxh;
    std::string ywlxDm;
    std::string ywbw;  // Base64 of the zip of the business documents
};

// The business request "sbxxbcrequest" (UTF-8), ywbw as a CDATA section.
std::string BuildBusinessRequest(const std::string& dataNamespace, const TBusinessRequest& request);
// The same request written to `write` a piece at a time, ywbw the pieces of `ywbw` joined (the
// request's own ywbw is not read).
void WriteBusinessRequest(const std::string& dataNamespace, const TBusinessRequest& request,
                          const TextChunks& ywbw, const TextSink& write);

// The invalidation request "sbbzftjrequest" (UTF-8) of a declaration number.
std::string BuildInvalidRequest(const std::string& dataNamespace, const std::string& wysbh);

struct TFeedbackRequest {
    std::string kjywrbm;
    std::string kjywrmc;
    std::string swdjzh;
    std::string ffyf;  // the declaration's SDYF as stored
    std::string qqrq;  // request date text
};

inline constexpr const char* kFeedbackFileCode = "6022";

// The feedback request "DZSBB" as UTF-8 text under a GBK declaration; the caller writes it as GBK.
std::string BuildFeedbackRequest(const TFeedbackRequest& request);

}  // namespace kwo
