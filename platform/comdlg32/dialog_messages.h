// What the program and its file-dialog process say to each other over their socket: one request, one answer.
// Each is a frame: its length as 4 bytes in the machine's order, then its bytes. A request is the title, the
// initial folder, the flags, the filter index and the size of the caller's file buffer in decimal, each
// NUL-terminated, then the caller's filter list as it stands (pairs of NUL-terminated strings, ended by an empty
// one). An answer is the chosen path, empty when the user cancelled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace comdlg32 {

struct DialogRequest {
    std::string title;
    std::string initialFolder;  // empty: the dialog's own choice
    uint32_t flags = 0;
    uint32_t filterIndex = 0;     // 1-based; 0 or beyond the list: none chosen
    uint32_t fileBufferSize = 0;  // bytes, the terminator included: the dialog answers no longer path
    std::string filters;          // description, pattern, ..., each NUL-terminated, then one more NUL
};

// Whether a path and its terminator fit a file buffer of `fileBufferSize` bytes.
bool FitsFileBuffer(std::string_view path, uint32_t fileBufferSize);

// The list that starts at `list`, up to and with its closing empty string; empty for null.
std::string FilterList(const char* list);

std::string EncodeRequest(const DialogRequest& request);
// False for bytes that are no request.
bool DecodeRequest(std::string_view bytes, DialogRequest& request);

// Frames bigger than this are refused: no path or filter list comes near it.
inline constexpr uint32_t kLongestMessage = 1u << 20;

// Sends one frame on a socket; false when it could not all be sent (the peer gone included).
bool SendMessage(int socket, std::string_view message);
// Receives one frame; false on end of stream, an error or a frame beyond kLongestMessage.
bool ReceiveMessage(int socket, std::string& message);

}  // namespace comdlg32
