#include "platform/helper_thread.h"

#include <signal.h>

#include <system_error>

bool StartHelper(std::jthread& helper, std::function<void(const std::stop_token&)> work) {
  // A new thread starts with the mask of the one that makes it.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    helper = std::jthread(std::move(work));
  } catch (const std::system_error&) {
    // Out of threads or memory for one: the work is done without help.
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return helper.joinable();
}
