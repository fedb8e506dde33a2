#include "shell/initial_folder.h"

#include <cstring>

void DeriveInitialFolder(const char* commandLine, char separator, char* scratch, char* folder) {
    scratch[0] = '\0';
    folder[0] = '\0';

    const char* lastSeparator = std::strrchr(commandLine, separator);
    if (lastSeparator == nullptr)
        return;

    // Texts that do not fit the 256-byte buffers give no initial folder rather than overrun them.
    const size_t tailLength = std::strlen(lastSeparator + 1);
    if (tailLength >= ShellTextSize)
        return;
    std::memcpy(scratch, lastSeparator + 1, tailLength + 1);

    const size_t prefixLength = std::strlen(commandLine) - tailLength;
    if (prefixLength >= ShellTextSize)
        return;
    std::memcpy(folder, commandLine, prefixLength);
    folder[prefixLength] = '\0';

    // Drops the opening quote of a quoted program path; the copy overlaps and runs front to back.
    char* lastQuote = std::strrchr(folder, '"');
    if (lastQuote != nullptr)
        std::memmove(folder, lastQuote + 1, std::strlen(lastQuote + 1) + 1);
}
