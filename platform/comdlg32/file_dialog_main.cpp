// flickwright-file-dialog: the programs' open-file dialog in a process of its own, so that GTK, its threads and
// its memory never enter the process that plays the movie. A program starts it as it starts, with their socket on
// descriptor 3. It opens the display at once, while the program gets ready, then waits for one request, shows
// the dialog, answers with the path chosen (empty on cancel) and ends. The program ending first ends it too.
#include <glib-unix.h>
#include <unistd.h>

#include <string>

#include "comdlg32/dialog_messages.h"
#include "comdlg32/file_chooser.h"
#include "comdlg32/gtk_session.h"

#ifdef FLICKWRIGHT_COVERAGE
extern "C" void __gcov_dump();
#endif

namespace {

constexpr int kProgramSocket = 3;

// GTK's tear-down is of no use to anyone.
[[noreturn]] void End(int status) {
#ifdef FLICKWRIGHT_COVERAGE
    __gcov_dump();
#endif
    _exit(status);
}

// The program says nothing more once it has asked: anything on the socket is its end.
gboolean ProgramGone(gint, GIOCondition, gpointer) { End(0); }

}  // namespace

int main() {
    const bool display = comdlg32::InitGtk();
    std::string bytes;
    comdlg32::DialogRequest request;
    if (!comdlg32::ReceiveMessage(kProgramSocket, bytes) || !comdlg32::DecodeRequest(bytes, request) || !display)
        return 1;  // the program sees the socket close without an answer
    g_unix_fd_add(kProgramSocket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), ProgramGone, nullptr);
    std::string path;
    if (!comdlg32::ChooseFile(request, path))
        return 1;
    End(comdlg32::SendMessage(kProgramSocket, path) ? 0 : 1);
}
