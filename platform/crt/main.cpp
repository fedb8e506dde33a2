// The process entry: what the platform's run-time start-up does before and around WinMain. The program's
// one start-up initializer runs before this, as a static initializer inside the system code.
#include <cstdio>
#include <cstring>

#include "comdlg32/choice_listener.h"
#include "comdlg32/dialog_process.h"
#include "confinement/confinement.h"
#include "kernel32/program_arguments.h"
#include "trace/moments.h"
#include "user32/sdl_window.h"

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

namespace {

// The program's module; only its address is used, as the instance handle.
HINSTANCE__ programModule;

}  // namespace

int main(int argc, char** argv) {
    kernel32::SetProgramArguments(argc, argv);
    // The open-file dialog's process opens its display while the program starts.
    comdlg32::StartFileDialogProcess();
    // The dialog's process keeps what GTK needs; this one writes nothing from here on, whatever thread, and once the
    // movie is chosen it keeps only what playing needs.
    confinement::GiveUpWriting();
    comdlg32::ListenToChoices(confinement::ConfineToMovie);
    if (!user32::InitSdlVideo()) {
        const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        const char* name = slash != nullptr ? slash + 1 : (argc > 0 ? argv[0] : "flickwright");
        std::fprintf(stderr, "%s: no display available (is DISPLAY set?); nothing to do\n", name);
        return 0;
    }
    const int status = WinMain(&programModule, nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    trace::Passed("program: WinMain returned");
    return status;
}
