// The steps of a solution written out: as lines of text for the command
// line, and as HTML for the window and the worksheets, where the bits take
// the mask calculator's colours.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "address/training/Steps.h"

namespace ventrolis::training {

// Each line starts with indent and ends with a line feed.
void AppendStepsText(std::string& out, const Solution& steps, std::string_view indent);

// How a text of the core is set before it goes into a page: the window sets
// French typography; by default a text stays as it is. HTML's special
// characters are escaped after.
using TextSetter = std::function<std::string(std::string_view)>;

std::string EscapeHtml(std::string_view text);
// An opening tag and its attributes: <span style="color:#008000">; an
// attribute without a value is its name alone (<!DOCTYPE html>).
struct HtmlAttribute {
  std::string_view name;
  std::string_view value;
};
std::string Tag(std::string_view name, std::initializer_list<HtmlAttribute> attributes = {});
// The steps as HTML elements (paragraphs and tables), to go in a page's body.
std::string StepsHtml(const Solution& steps, const TextSetter& set = {});

}  // namespace ventrolis::training
