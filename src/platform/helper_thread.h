// Work beside the program's one thread, the one that draws and reads keys.
#pragma once

#include <functional>
#include <stop_token>
#include <thread>

// Starts work on a thread of its own that takes no signals: the handlers that
// look after the terminal expect to interrupt the thread that draws. The
// thread is asked to stop and waited for when helper goes, also when the run
// ends meanwhile. false when no thread could be started; the caller then does
// the work itself.
bool StartHelper(std::jthread& helper, std::function<void(const std::stop_token&)> work);
