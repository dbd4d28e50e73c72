// `ventrolis`: answers a command itself, without Qt; with no command it hands
// over to the window program, installed at a fixed place relative to this one.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace {

// The same relative path holds in the build tree and the installed tree.
// Read with the system's own call: the C++ library's paths would bring its
// locales into the program, and their start-up into every command.
std::string WindowProgram() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return self.substr(0, self.rfind('/') + 1) + VENTROLIS_WINDOW_PROGRAM;
}

// The C library's own texts are English, whatever the locale.
const char* ExecFailure(int error) {
  if (error == ENOENT) return "programme introuvable";
  if (error == EACCES || error == EPERM) return "accès refusé";
  return "le système refuse de l'exécuter";
}

int StartWindow(char* argv[]) {
  const std::string program = WindowProgram();
  execv(program.c_str(), argv);
  std::fprintf(stderr, "ventrolis : impossible de lancer la fenêtre « %s » : %s.\n", program.c_str(),
               ExecFailure(errno));
  return ventrolis::cli::Refused;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (ventrolis::cli::WantsWindow(args)) return StartWindow(argv);
  // A reader that goes away shows as EPIPE on a write, which ends the answer
  // quietly. Set here only: an ignored signal would outlive the exec above.
  std::signal(SIGPIPE, SIG_IGN);
  // A file size limit then fails the write that passes it, which the command
  // reports with the old file kept, rather than killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  return ventrolis::cli::Run(args);
}
