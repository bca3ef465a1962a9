#pragma once
// The message centre's entry: the frame's message menu calls ShowToolsViewer with a function code and
// its parameter text in a buffer of the frame's:
//
//   "12-01-01-00"  the pop-up notices, one window after the other
//   "12-01-02-00"  the unread messages (new ones fetched first unless "xxlx" names a kind)
//   "12-01-03-00"  the history of read messages
//   "12-01-04-00"  the dispute of "bt", "sj", "ywkzzd" and "id"
//
// The windows are modal and closed when the call returns; it answers -1 whatever they did. The pop-up,
// unread and history windows write the parameters with ";formStyle=0;" back into the buffer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kwo::inbox {

bool ShowPupopMessages(const std::string& params, char* buffer, size_t capacity);
void ShowUnReadMessages(const std::string& params, char* buffer, size_t capacity);
void ShowReadMessages(const std::string& params, char* buffer, size_t capacity);
void ShowDisputeOf(const std::string& params);

// The export's work: `code` compared without regard to case.
int RunToolsViewer(const char* code, char* params, size_t capacity) noexcept;

}  // namespace kwo::inbox

// The C entry: `params` a zero-terminated text in a buffer of `capacity` bytes.
extern "C" __attribute__((visibility("default"))) int ShowToolsViewer(intptr_t host, const char* code,
                                                                      char* params, size_t capacity);
