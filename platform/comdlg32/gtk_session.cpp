#include "comdlg32/gtk_session.h"

#include <gtk/gtk.h>

namespace comdlg32 {

bool InitGtk() {
    static const bool started = [] {
        // The process keeps the C locale: number formats must not follow the user's language.
        gtk_disable_setlocale();
        // The program keeps no settings: what GTK's widgets would store (the file chooser's sort order and
        // sizes) lives in memory for the run.
        g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
        // The dialog draws without a GL; GDK would otherwise load one to look at the screen's visuals, which on a
        // software GL costs more than the dialog's own start. A user's own choice stands.
        g_setenv("GDK_GL", "disable", FALSE);
        if (gtk_init_check(nullptr, nullptr) == FALSE)
            return false;
        // Nor does it add the movies it opens to the desktop's recently used files.
        g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);
        return true;
    }();
    return started;
}

}  // namespace comdlg32
