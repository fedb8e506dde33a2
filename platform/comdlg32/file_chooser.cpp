// The open-file dialog on GTK 3's file chooser, run in the file-dialog process. Filters match case-insensitively,
// as the platform's do ("*.BIK" shows movie.bik).
#include "comdlg32/file_chooser.h"

#include <gtk/gtk.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "comdlg32/comdlg32.h"
#include "comdlg32/file_choice.h"
#include "comdlg32/gtk_session.h"
#include "trace/moments.h"

namespace {

// "*.BIK" becomes "*.[bB][iI][kK]".
std::string CaseInsensitivePattern(std::string_view pattern) {
    std::string folded;
    for (const char c : pattern) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            folded += '[';
            folded += static_cast<char>(std::tolower(u));
            folded += static_cast<char>(std::toupper(u));
            folded += ']';
        } else {
            folded += c;
        }
    }
    return folded;
}

// One filter per description/pattern pair; a pattern may list several globs separated by ';'.
void AddFilters(GtkFileChooser* chooser, const char* list, DWORD filterIndex) {
    if (list == nullptr)
        return;
    DWORD number = 1;
    while (*list != '\0') {
        const char* description = list;
        const char* patterns = description + std::strlen(description) + 1;
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, description);
        std::string_view rest = patterns;
        while (!rest.empty()) {
            const size_t semicolon = rest.find(';');
            std::string_view one = rest.substr(0, semicolon);
            while (!one.empty() && one.front() == ' ')
                one.remove_prefix(1);
            if (!one.empty())
                gtk_file_filter_add_pattern(filter, CaseInsensitivePattern(one).c_str());
            rest.remove_prefix(semicolon == std::string_view::npos ? rest.size() : semicolon + 1);
        }
        gtk_file_chooser_add_filter(chooser, filter);
        if (number == filterIndex)
            gtk_file_chooser_set_filter(chooser, filter);
        ++number;
        list = patterns + std::strlen(patterns) + 1;
    }
}

void ShowRefusal(GtkWindow* parent, const comdlg32::RefusalMessage& said) {
    GtkWidget* message = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s",
                                                said.headline.c_str());
    if (!said.details.empty())
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message), "%s", said.details.c_str());
    gtk_dialog_run(GTK_DIALOG(message));
    gtk_widget_destroy(message);
}

// Enter on a chosen file answers at once. Left to GTK, Enter activates the default button, which stays drawn
// pressed for a quarter of a second before it clicks, and the file chooser's own dialog checks the file again
// asynchronously before it answers: half a second between the key and the movie.
gboolean AcceptChosenFileOnEnter(GtkWidget* dialog, GdkEventKey* event, gpointer chooser) {
    const bool enter =
        event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter || event->keyval == GDK_KEY_ISO_Enter;
    if (!enter || (event->state & gtk_accelerator_get_default_mod_mask()) != 0)
        return FALSE;
    trace::Passed("dialog: Enter taken");
    gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    const bool isFile = chosen != nullptr && g_file_test(chosen, G_FILE_TEST_IS_REGULAR);
    g_free(chosen);
    if (!isFile)
        return FALSE;  // a folder opens and an unknown name is reported, as GTK does
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    return TRUE;
}

void AcceptActivatedFile(GtkFileChooser*, gpointer dialog) {
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
}

// The file chooser in a dialog of our own, so that the choice is answered the moment it is made.
GtkWidget* NewChooserDialog(const char* title, GtkFileChooser*& chooser) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(title, nullptr, GtkDialogFlags{}, "_Cancel", GTK_RESPONSE_CANCEL,
                                                    "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_default_size(GTK_WINDOW(dialog), 760, 540);
    atk_object_set_role(gtk_widget_get_accessible(dialog), ATK_ROLE_FILE_CHOOSER);
    GtkWidget* widget = gtk_file_chooser_widget_new(GTK_FILE_CHOOSER_ACTION_OPEN);
    gtk_container_set_border_width(GTK_CONTAINER(widget), 5);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), widget, TRUE, TRUE, 0);
    gtk_widget_show(widget);
    chooser = GTK_FILE_CHOOSER(widget);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(AcceptChosenFileOnEnter), chooser);
    g_signal_connect(chooser, "file-activated", G_CALLBACK(AcceptActivatedFile), dialog);
    return dialog;
}

// Runs the chooser until the user cancels or picks a path the program can take; empty on cancel. A folder
// chosen with the Open button is opened in the chooser.
std::string RunChooser(GtkWidget* dialog, GtkFileChooser* chooser, const comdlg32::DialogRequest& request) {
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        const std::string path = chosen == nullptr ? "" : chosen;
        g_free(chosen);
        if (!path.empty() && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
            gtk_file_chooser_set_current_folder(chooser, path.c_str());
            continue;
        }
        const comdlg32::Refusal refusal = comdlg32::RefusalOf(path, request);
        if (refusal == comdlg32::Refusal::None)
            return path;
        ShowRefusal(GTK_WINDOW(dialog), comdlg32::MessageFor(refusal, path, request));
    }
    return {};
}

// The dialog's window must be gone from the screen when the call returns, not at some later main-loop turn: taken
// off the screen and the X server waited for, which is all the program waits on. The rest of its tear-down is the
// process's end.
void TakeOffTheScreen(GtkWidget* dialog) {
    gtk_widget_hide(dialog);
    gdk_display_sync(gdk_display_get_default());
}

}  // namespace

namespace comdlg32 {

bool ChooseFile(const DialogRequest& request, std::string& path) {
    if (!InitGtk())
        return false;
    GtkFileChooser* chooser = nullptr;
    GtkWidget* dialog = NewChooserDialog(request.title.c_str(), chooser);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    AddFilters(chooser, request.filters.empty() ? nullptr : request.filters.c_str(), request.filterIndex);
    if (!request.initialFolder.empty())
        gtk_file_chooser_set_current_folder(chooser, request.initialFolder.c_str());
    path = RunChooser(dialog, chooser, request);
    trace::Passed("dialog: answered");
    TakeOffTheScreen(dialog);
    trace::Passed("dialog: window gone");
    return true;
}

}  // namespace comdlg32
