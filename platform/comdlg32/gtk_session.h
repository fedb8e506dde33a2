// GTK is started once, on first use, by whoever needs it first.
#pragma once

// Opens GTK's display connection; false when no display can be opened.
bool InitGtk();
