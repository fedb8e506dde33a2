#include "comdlg32/gtk_session.h"

#include <gtk/gtk.h>

bool InitGtk() {
    static const bool started = [] {
        // The process keeps the C locale: number formats must not follow the user's language.
        gtk_disable_setlocale();
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return started;
}
