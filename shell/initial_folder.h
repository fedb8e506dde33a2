// The dialog's initial folder, derived from the raw command line.
#pragma once

constexpr int ShellTextSize = 256;

// Writes into folder (ShellTextSize bytes) the command line's text up to and including its last separator,
// without whatever precedes the last double quote in it. scratch (ShellTextSize bytes) receives the tail
// after that separator. A tail or folder that does not fit, or a line without a separator, gives "".
void DeriveInitialFolder(const char* commandLine, char separator, char* scratch, char* folder);
