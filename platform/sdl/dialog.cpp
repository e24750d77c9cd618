// The warning dialog: SDL's simple message box with the warning icon and no owner window,
// which works on a bare X server (it needs the X core fonts, Debian's xfonts-base, or zenity;
// without either it returns at once and the caller writes the message to standard error).
// SDL's X11 dialog runs in a child process that the caller waits for; the child must not
// outlive the program, and a stop signal must end both (system/stop_signals.cpp).
#include <SDL2/SDL.h>

#include "platform/kit.h"
#include "platform/system/stop_signals.h"

bool kitShowWarning(const char* utf8Text, const char* utf8Caption) {
    stopSignalsInstall();
    stopSignalsDialogShown(true);
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, utf8Caption != nullptr ? utf8Caption : "",
                                                utf8Text != nullptr ? utf8Text : "", nullptr) == 0;
    stopSignalsDialogShown(false);
    return shown;
}
