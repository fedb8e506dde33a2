// Who hears of the file GetOpenFileNameA hands back, before the caller has it: the process entry, which confines the
// program to playing that movie. One listener, or none (the stand-in's tests).
#pragma once

namespace comdlg32 {

using ChoiceListener = void (*)(const char* path);
void ListenToChoices(ChoiceListener listener);

}  // namespace comdlg32
