// What every command shares: the streams it answers on, and the way it ends,
// with its answer flushed or with one message on standard error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "cli/Output.h"

namespace ventrolis::cli {

using Args = std::span<const std::string_view>;

struct Io {
  int in;
  Output& out;
  int err;
  // The command's own options as given, each followed by its value if it takes one.
  Args options = {};
  // `--json`: the answer as JSON, a refusal as one JSON object on standard error.
  bool json = false;
};

// The value of an option that takes one, if given.
std::optional<std::string_view> OptionValue(Args options, std::string_view name);

// What a message quotes of the arguments or of a file, cut and made harmless.
std::string Quoted(std::string_view text);
// « : le quatrième octet dépasse 255 » and the like, to end a refusal with;
// empty when the text shows no such plain fault.
std::string Fault(std::string_view text);
// The same for an IPv6 text, from the parser's own reason.
std::string Fault6(const std::string& reason);

// « impossible de lire « name » : fichier introuvable. » and the like, for
// the system error of a file that cannot be read.
std::string ReadFailure(std::string_view name, int error);

// Writes « ventrolis : message » on fd, the message's first letter made small.
void Say(int fd, std::string line);
// The same, the message as it is (it starts with a file's name).
void SayAsIs(int fd, std::string_view line);
// Writes the text whole on fd.
void WriteText(int fd, std::string_view text);
// The message as `--json` refuses: `{"erreur": "…", "code": 1}`.
std::string JsonRefusal(std::string message, int code);
// Status 1, the message said (as JSON with `--json`).
int Refuse(const Io& io, std::string message);
// Status 1, a message that starts with a file's name said as it is.
int RefuseAsIs(const Io& io, std::string message);
// Flushes the answer: status 0, or 1 with a message when the write failed.
int Finish(const Io& io);

// `Libellé : valeur`.
void AppendLine(Output& out, std::string_view label, std::string_view value);

// An IPv6 text holds a colon, an IPv4 one never does.
inline bool IsIpv6(std::string_view text) { return text.find(':') != std::string_view::npos; }

// An IPv4 network, or an address standing for its /32.
std::optional<Prefix> ParseNetwork(std::string_view text);
// The refusal of a text that ParseNetwork does not read.
int NotANetwork(const Io& io, std::string_view text);

// The refusal of a text that ParseNetwork6 does not read, with the parser's reason.
int NotANetwork6(const Io& io, std::string_view text, const std::string& reason);

// The commands, each in the file of its family of jobs.
int RunInfo(const Io& io, Args args);
int RunList(const Io& io, Args args);
int RunRange(const Io& io, Args args);
int RunSummary(const Io& io, Args files);
int RunCovering(const Io& io, Args files);
int RunNewDocument(const Io& io, Args args);
int RunOpen(const Io& io, Args args);
int RunCheck(const Io& io, Args files);
int RunAllocate(const Io& io, Args args);
int RunSplit(const Io& io, Args args);
int RunJoin(const Io& io, Args args);
int RunRemove(const Io& io, Args args);
int RunFree(const Io& io, Args args);
int RunExercises(const Io& io, Args args);

}  // namespace ventrolis::cli
