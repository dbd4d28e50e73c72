// `ventrolis`: answers a command itself, without Qt; with no command it hands
// over to the window program, installed at a fixed place relative to this one.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace {

// The same relative path holds in the build tree and the installed tree.
std::filesystem::path WindowProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path() / VENTROLIS_WINDOW_PROGRAM;
}

// The C library's own texts are English, whatever the locale.
const char* ExecFailure(int error) {
  if (error == ENOENT) return "programme introuvable";
  if (error == EACCES || error == EPERM) return "accès refusé";
  return "le système refuse de l'exécuter";
}

int StartWindow(char* argv[]) {
  const std::filesystem::path program = WindowProgram();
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
