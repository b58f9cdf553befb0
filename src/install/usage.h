// keldrin --help and keldrin --version: a short text, no file touched.
#pragma once

#include <string>
#include <string_view>

// The text without the blanks before and after it.
std::string_view Trimmed(std::string_view s);

// The text for a command tail that is exactly "--help" or "--version"
// (surrounding blanks aside), as UTF-8 lines; empty for every other tail.
std::string InfoText(std::string_view commandTail);
