// The user's own text inside a message. A line, an argument or a file name may
// hold anything, and a message goes to a terminal or a dialog: what it quotes
// is cut and made harmless, so that no input can write escape sequences (or a
// megabyte of binary) through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ventrolis {

// Characters of the input a message quotes; beyond them it ends with `…`.
inline constexpr std::size_t QuotedInputLength = 40;

// The text cut at QuotedInputLength characters (then `…`), its control
// characters (C0, DEL, C1) and every byte that is not well-formed UTF-8 shown
// as `\xNN`. A character is a code point, or one such byte.
std::string SafeInput(std::string_view text);

// « SafeInput(text) ».
std::string QuotedInput(std::string_view text);

// What is wrong with a text written as an IPv4 address, network or range,
// when it shows at once: « le quatrième octet dépasse 255 », « le préfixe va de
// /0 à /32 », « le premier octet de la fin dépasse 255 », « c'est une adresse
// IPv6 (…) ». Empty when there is nothing so plain to say.
std::string NotationFault(std::string_view text);

}  // namespace ventrolis
