#include "comdlg32/dialog_messages.h"

#include <sys/socket.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace comdlg32 {

namespace {

// The next NUL-terminated field of `bytes`, moved past; false when none is left.
bool NextField(std::string_view& bytes, std::string_view& field) {
    const size_t end = bytes.find('\0');
    if (end == std::string_view::npos)
        return false;
    field = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    return true;
}

bool NextNumber(std::string_view& bytes, uint32_t& number) {
    std::string_view field;
    if (!NextField(bytes, field) || field.empty())
        return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return error == std::errc() && end == field.data() + field.size();
}

bool SendAll(int socket, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t received = recv(socket, bytes, size, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        bytes += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

}  // namespace

bool FitsFileBuffer(std::string_view path, uint32_t fileBufferSize) { return path.size() < fileBufferSize; }

std::string FilterList(const char* list) {
    if (list == nullptr)
        return {};
    const char* end = list;
    while (*end != '\0')
        end += std::strlen(end) + 1;
    return std::string(list, static_cast<size_t>(end - list) + 1);
}

std::string EncodeRequest(const DialogRequest& request) {
    std::string bytes;
    for (const std::string& field : {request.title, request.initialFolder, std::to_string(request.flags),
                                     std::to_string(request.filterIndex), std::to_string(request.fileBufferSize)}) {
        bytes += field;
        bytes += '\0';
    }
    bytes += request.filters.empty() ? std::string(1, '\0') : request.filters;
    return bytes;
}

bool DecodeRequest(std::string_view bytes, DialogRequest& request) {
    std::string_view title, folder;
    if (!NextField(bytes, title) || !NextField(bytes, folder) || !NextNumber(bytes, request.flags) ||
        !NextNumber(bytes, request.filterIndex) || !NextNumber(bytes, request.fileBufferSize))
        return false;
    request.title = title;
    request.initialFolder = folder;
    // The list: whole pairs, then the empty string that ends it, and nothing after.
    const std::string_view list = bytes;
    for (std::string_view description, pattern;;) {
        if (!NextField(bytes, description))
            return false;
        if (description.empty())
            break;
        if (!NextField(bytes, pattern))
            return false;
    }
    if (!bytes.empty())
        return false;
    request.filters = list.size() == 1 ? std::string() : std::string(list);
    return true;
}

bool SendMessage(int socket, std::string_view message) {
    if (message.size() > kLongestMessage)
        return false;
    const auto length = static_cast<uint32_t>(message.size());
    return SendAll(socket, reinterpret_cast<const char*>(&length), sizeof length) &&
           SendAll(socket, message.data(), message.size());
}

bool ReceiveMessage(int socket, std::string& message) {
    uint32_t length = 0;
    if (!ReceiveAll(socket, reinterpret_cast<char*>(&length), sizeof length) || length > kLongestMessage)
        return false;
    message.resize(length);
    return ReceiveAll(socket, message.data(), length);
}

}  // namespace comdlg32
