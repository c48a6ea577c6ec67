// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <csignal>

namespace lexomat {

// A signal's action for a while, the one before restored afterwards.
class SignalActionForAWhile {
 public:
  SignalActionForAWhile(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &previous_);
  }
  ~SignalActionForAWhile() { sigaction(signal_, &previous_, nullptr); }
  SignalActionForAWhile(const SignalActionForAWhile&) = delete;
  SignalActionForAWhile& operator=(const SignalActionForAWhile&) = delete;

 private:
  int signal_;
  struct sigaction previous_ {};
};

}  // namespace lexomat
