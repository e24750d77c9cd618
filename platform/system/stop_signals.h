// How the signals that ask a program to stop (SIGTERM, SIGINT) end the planetarium.
//
// Until the program reads its window's messages, nothing would see a request to stop: while
// it opens the window, loads its files or waits for a thread, such a signal ends the process
// at once by its default action. Once messages are read, a signal only asks, and the main
// loop ends as it does when the window is closed; a second signal before that ends it at
// once. While a warning dialog is up the signal ends the process at once again, and every
// process forked to show the dialog dies with it (SIGHUP included, which keeps its default
// action throughout). A signal that was ignored when the program started (nohup, a
// background job's SIGINT) stays ignored.
#pragma once

// Takes over SIGTERM and SIGINT, ending the process at once when they come. Idempotent.
void stopSignalsInstall();
// From now a stop signal asks: stopSignalTaken() turns true.
void stopSignalsAsk();
// Whether a stop signal has asked the program to end.
bool stopSignalTaken();
// While on, a stop signal ends the process at once, and a process forked meanwhile (the
// dialog's) is killed when this process ends, however it ends.
void stopSignalsDialogShown(bool on);
