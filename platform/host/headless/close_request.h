// The system asking the headless program to end: on Windows a console
// event (the console closed, Ctrl+C or Ctrl+Break, log-off, shut-down), on
// POSIX a quit signal. The host turns the request into the game's close, so
// the game ends and saves as a clean quit does.
#pragma once

namespace headless {

// From here on, such a request is noted rather than ending the process.
void catchCloseRequests();
// True once a request has arrived; safe from any thread.
bool closeRequested();
// The game has ended and saved: the system may now end the process. On
// Windows the console event's handler holds the process until this (within
// the time the system allows it).
void closeRequestsDone();

}  // namespace headless
