#include "engine/core/number_text.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

namespace {

// A classic-locale stream rather than std::from_chars: some standard libraries still lack
// the floating-point overloads. Both round correctly, so the bits are the same.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  T value = 0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> parseFloat(std::string_view text) {
  return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
  return parseNumber<double>(text);
}

}  // namespace engine
