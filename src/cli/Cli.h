// The command line: answers its commands on the address core alone, writing
// the answer on standard output as it is made and every message on standard
// error. Exit statuses: 0 answered, 1 a wrong value or a job that cannot be
// done, 2 a wrong command line.
#pragma once

#include <span>
#include <string_view>

namespace ventrolis::cli {

inline constexpr int Answered = 0;
inline constexpr int Refused = 1;
inline constexpr int Misused = 2;

// True when the arguments (without the program's name) ask for the window:
// none at all, or only the options Qt's applications take (`-style fusion`,
// `--platform offscreen`...) and plan documents (`plan.vplan`) to edit.
bool WantsWindow(std::span<const std::string_view> args);

// Runs the command the arguments name; the standard streams are given as file
// descriptors. A write to a closed pipe must fail with EPIPE (SIGPIPE ignored).
int Run(std::span<const std::string_view> args, int in = 0, int out = 1, int err = 2);

}  // namespace ventrolis::cli
