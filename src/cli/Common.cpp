/*
 * Carries messages and answers to the file descriptors and settles the exit status. A refusal
 * passes from Refuse, which lowers the first letter, to RefuseAsIs, which picks plain text or
 * JSON, and both forms end in WriteText on standard error. An answer goes through the buffered
 * Output instead, and Finish flushes it and turns a write error into a refusal.
 */
#include "cli/Common.h"

#include <unistd.h>

#include <cerrno>

#include "address/json/JsonWriter.h"
#include "address/text/InputText.h"
#include "cli/Cli.h"

namespace ventrolis::cli {

std::string Quoted(std::string_view text) { return QuotedInput(text); }

std::string Fault(std::string_view text) {
  const std::string fault = NotationFault(text);
  // Empty stays empty, so callers can append the result to a sentence without testing it.
  return fault.empty() ? fault : " : " + fault;
}

std::string Fault6(const std::string& reason) { return reason.empty() ? reason : " : " + reason; }

namespace {

// The core's sentences start with a capital for the window; here they follow
// « ventrolis : ». An acronym (`IPv6`, `RFC`) keeps its capitals.
std::string SmallFirst(std::string_view line) {
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  std::string small(line);
  // « Le réseau » becomes « le réseau »; « IPv6 » is kept, its second letter being a capital too.
  if (!line.empty() && isUpper(line[0]) && (line.size() < 2 || !isUpper(line[1])))
    small[0] = static_cast<char>(line[0] - 'A' + 'a');
  return small;
}

}  // namespace

void WriteText(int fd, std::string_view left) {
  while (!left.empty()) {
    const ssize_t written = write(fd, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    // Any other error ends the attempt, there being nowhere left to report it; a result of 0 ends
    // it too, as it would otherwise loop for ever.
    if (written <= 0) return;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SayAsIs(int fd, std::string_view line) {
  std::string text = "ventrolis : ";
  text += line;
  text += '\n';
  WriteText(fd, text);
}

// The core's messages are sentences of their own; after the program's name
// they go on with a small letter.
void Say(int fd, std::string line) { SayAsIs(fd, SmallFirst(line)); }

std::string JsonRefusal(std::string message, int code) {
  std::string text;
  json::Writer writer(text, json::Layout::OneLine);
  writer.BeginObject();
  writer.Field("erreur", SmallFirst(message));
  writer.Field("code", code);
  writer.EndObject();
  return text + '\n';
}

int RefuseAsIs(const Io& io, std::string message) {
  if (io.json)
    WriteText(io.err, JsonRefusal(std::move(message), Refused));
  else
    SayAsIs(io.err, message);
  return Refused;
}

int Refuse(const Io& io, std::string message) { return RefuseAsIs(io, SmallFirst(message)); }

std::optional<std::string_view> OptionValue(Args options, std::string_view name) {
  // The first occurrence wins: --titre A --titre B gives A. Writing i + 1 < size rather than i <
  // size - 1 keeps an empty list from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i] == name) return options[i + 1];
  return std::nullopt;
}

// A full disk or a broken device is a failure, a reader that went away is not.
int Finish(const Io& io) {
  // The flush comes first because bytes still in the buffer can fail only once they are written.
  io.out.Flush();
  if (io.out.Error() == 0) return Answered;
  return Refuse(io, io.out.Error() == ENOSPC ? "écriture impossible sur la sortie standard : disque plein."
                                             : "écriture impossible sur la sortie standard.");
}

std::string ReadFailure(std::string_view name, int error) {
  std::string reason = "lecture impossible.";
  if (error == ENOENT) reason = "fichier introuvable.";
  if (error == EACCES || error == EPERM) reason = "accès refusé.";
  if (error == EISDIR) reason = "c'est un dossier.";
  return "impossible de lire " + Quoted(name) + " : " + reason;
}

int NotANetwork6(const Io& io, std::string_view text, const std::string& reason) {
  return Refuse(io, Quoted(text) + " n'est ni un réseau (adresse/n) ni une adresse IPv6" + Fault6(reason) + ".");
}

void AppendLine(Output& out, std::string_view label, std::string_view value) {
  out.Append(label);
  out.Append(" : ");
  out.Append(value);
  out.Append("\n");
}

}  // namespace ventrolis::cli
