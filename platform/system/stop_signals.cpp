#include "platform/system/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t gAsk = 0;
volatile sig_atomic_t gTaken = 0;
volatile sig_atomic_t gDialog = 0;
pid_t gDialogParent = 0;

void onStopSignal(int signal) {
    if (gAsk != 0 && gDialog == 0 && gTaken == 0) {
        gTaken = 1;
        return;
    }
    // The default action, taken as soon as this handler returns: the process ends by the
    // signal, as its parent expects (both calls are async-signal-safe).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// In a child forked while a dialog shows: die with the parent. Checked again after the
// request, for a parent that ended before it was made.
void inForkedChild() {
    if (gDialog == 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != gDialogParent) ::_exit(1);
}

void takeOver(int signal) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void stopSignalsInstall() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    takeOver(SIGTERM);
    takeOver(SIGINT);
    ::pthread_atfork(nullptr, nullptr, inForkedChild);
}

void stopSignalsAsk() { gAsk = 1; }

bool stopSignalTaken() { return gTaken != 0; }

void stopSignalsDialogShown(bool on) {
    gDialogParent = ::getpid();
    gDialog = on ? 1 : 0;
}
