/*
 * Checks the values a run is given and turns each into the form the run uses, or throws
 * ArgumentError. Whole numbers arrive in two stages: WholeNumberWritten settles whether the text
 * is a number at all, then CheckedSteps or CheckedSeed settles whether it is in range. Parameters
 * go the same way, first one by one through CheckedSetting, then together in SettledParameters,
 * which sees faults between them. The functions share no state, and the only one to look at the
 * disk is CheckNotReadByRun.
 */
#include "app/run_arguments.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/assertion.h"
#include "platform/message_text.h"

namespace vandrel {

namespace {

// "<written> is out of range (<low> to <high>)" unless the number lies there.
std::uint64_t CheckedRange(const WholeNumber& number, std::uint64_t high) {
  // "-0" has Negative set but counts as 0 and passes. A missing magnitude means a number beyond 64
  // bits, which has to be tested apart since no comparison with high could show it.
  const bool zero = number.Magnitude && *number.Magnitude == 0;
  if (!number.Magnitude || (number.Negative && !zero) || *number.Magnitude > high)
    throw ArgumentError(EscapedForMessage(number.Written, kQuotedValueColumns) +
                        " is out of range (0 to " + std::to_string(high) + ")");
  return *number.Magnitude;
}

// The names a view list may hold, as messages list them.
std::string ViewNamesText() {
  std::string names;
  for (const ViewKindInfo& info : kViewKinds) (names += info.Name) += ", ";
  return names + "all or none";
}

const ParameterInfo& EditableParameterNamed(const std::string& name, std::size_t& index) {
  const int found = EditableParameterIndex(name);
  if (found < 0) {
    // A name that exists but is fixed gets its own message, so the user is not told that a
    // correctly spelled parameter is unknown.
    if (FindFixedParameter(name) != nullptr)
      throw ArgumentError(name + " cannot be changed (input counts and drawing geometry are fixed)");
    std::string names;
    for (const ParameterInfo& p : EditableParameters())
      names += (names.empty() ? "" : ", ") + std::string(p.Name);
    throw ArgumentError("unknown parameter " + QuotedForMessage(name) + " (" + names + ")");
  }
  index = static_cast<std::size_t>(found);
  return EditableParameters()[index];
}

}  // namespace

// Subtracting after the conversion to unsigned wraps modulo 2^64: -5 gives 5 and the most negative
// value gives 2^63, where negating the signed value would overflow.
WholeNumber WholeNumber::Of(std::int64_t value) {
  // The magnitude of the most negative value is one more than the largest.
  const std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return {value < 0, magnitude, std::to_string(value)};
}

std::string NotWholeNumberMessage(std::string_view text) {
  return QuotedForMessage(text) + " is not a whole number";
}

std::optional<WholeNumber> WholeNumberWritten(const std::string& text, bool signedType) {
  WholeNumber number{false, std::nullopt, text};
  std::string_view digits = text;
  // Without signedType a '-' stays in digits, and from_chars refuses it for an unsigned type, so
  // "-5" is then not a whole number. The same refusal catches the second sign of "--5".
  if (signedType && digits.starts_with('-')) {
    number.Negative = true;
    digits.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // On overflow from_chars still moves ptr past all the digits, so a number too large for 64 bits
  // passes this test while the same digits followed by a letter do not.
  if (digits.empty() || ptr != digits.data() + digits.size() ||
      (ec != std::errc() && ec != std::errc::result_out_of_range))
    return std::nullopt;
  if (ec == std::errc()) number.Magnitude = magnitude;
  return number;
}

std::int32_t CheckedSteps(const WholeNumber& steps) {
  // The cast loses nothing, as CheckedRange has bounded the value by the largest 32-bit step
  // number.
  return static_cast<std::int32_t>(CheckedRange(steps, kLastStepNumber));
}

std::uint64_t CheckedSeed(const WholeNumber& seed) {
  return CheckedRange(seed, std::numeric_limits<std::uint64_t>::max());
}

void CheckStepLimit(std::int32_t from, std::int64_t steps) {
  VANDREL_ASSERT(from >= 0);
  // Taking the steps left in 64 bits and comparing with them avoids the sum from + steps, which a
  // huge steps could overflow. From step 2147483642, 5 are left; a negative steps passes.
  const std::int64_t left = static_cast<std::int64_t>(kLastStepNumber) - from;
  if (steps > left)
    throw ArgumentError(std::to_string(steps) + (steps == 1 ? " step" : " steps") + " from step " +
                        std::to_string(from) +
                        " would go past the last step number, " + std::to_string(kLastStepNumber) +
                        ": " + std::to_string(left) + (left == 1 ? " step is" : " steps are") +
                        " left");
}

std::vector<std::string> ViewNamesIn(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // Every comma ends a name, even an empty one: "linear,,phase" gives three names and "linear,"
  // gives two. CheckedViews then refuses the empty ones.
  while (true) {
    const std::size_t comma = list.find(',', start);
    names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

std::vector<ViewKind> CheckedViews(const std::vector<std::string>& names) {
  // One flag per kind makes a repeated name harmless, and reading the flags back in table order
  // makes the result independent of the order given.
  std::array<bool, kViewKinds.size()> chosen{};
  for (const std::string& name : names) {
    if (name == "all" || name == "none") {
      // The test counts entries rather than different names, so "all,all" is refused too.
      if (names.size() > 1)
        throw ArgumentError(QuotedForMessage(name) +
                            " stands alone: all, none, or a list of views (" + ViewNamesText() + ")");
      if (name == "all") chosen.fill(true);
      continue;
    }
    const std::optional<ViewKind> kind = ViewKindNamed(name);
    if (!kind)
      throw ArgumentError((name.empty() ? std::string("empty view name")
                                        : "unknown view " + QuotedForMessage(name)) +
                          " (" + ViewNamesText() + ")");
    chosen[ViewIndex(*kind)] = true;
  }
  std::vector<ViewKind> views;
  for (const ViewKindInfo& info : kViewKinds)
    if (chosen[ViewIndex(info.Kind)]) views.push_back(info.Kind);
  return views;
}

ParameterSetting CheckedSetting(const std::string& name, double value, char decimalSeparator) {
  std::size_t index = 0;
  const ParameterInfo& p = EditableParameterNamed(name, index);
  if (!std::isfinite(value) || !(value >= p.Low && value <= p.High) ||
      (p.Kind == ParameterKind::Integer && value != std::trunc(value)))
    throw ArgumentError(RangeMessage(p, decimalSeparator));
  // The value as its saved text will mean it, as the text of a field would
  // be taken; the range is checked again on that value.
  try {
    // Writing and reading both use '.', whatever the caller's separator, which matters only to the
    // messages here.
    return {index, ParseParameterValue(p, FormatParameterValue(p, value, '.'), '.')};
  } catch (const Error&) {
    throw ArgumentError(RangeMessage(p, decimalSeparator));
  }
}

ParameterSetting CheckedSetting(const std::string& name, const std::string& text,
                                char decimalSeparator) {
  std::size_t index = 0;
  const ParameterInfo& p = EditableParameterNamed(name, index);
  try {
    return {index, ParseParameterValue(p, text, decimalSeparator)};
  } catch (const Error& e) {
    // The parser's message is kept and only the type changes, so that a caller catching
    // ArgumentError sees this refusal like the others.
    throw ArgumentError(e.what());
  }
}

ParameterSetting CheckedSettingText(const std::string& text, char decimalSeparator) {
  // Later '=' signs belong to the value: "KEP=3=4" hands "3=4" to the parser.
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) throw ArgumentError(QuotedForMessage(text) + " is not NAME=VALUE");
  return CheckedSetting(text.substr(0, eq), text.substr(eq + 1), decimalSeparator);
}

ParameterValues SettledParameters(ParameterValues base, const std::vector<ParameterSetting>& settings,
                                  char decimalSeparator) {
  // All settings go in before the check, because two of them may be valid only together, such as
  // raising both KEP and ReP past the old ReP.
  for (const ParameterSetting& s : settings) base[s.index] = s.value;
  if (const auto fault = FindParameterFault(base, decimalSeparator)) throw ArgumentError(fault->Message);
  return base;
}

void CheckPath(std::string_view path, std::string_view what) {
  if (path.empty()) throw ArgumentError("missing " + std::string(what));
  CheckNoNulByte(path);
}

void CheckNoNulByte(std::string_view path) {
  // The view carries its length, so the search goes on through a NUL byte that would end a C
  // string.
  if (path.find('\0') != std::string_view::npos)
    throw ArgumentError(QuotedForMessage(path) + " holds a NUL byte, which no path can");
}

void CheckSaveBase(std::string_view base) {
  CheckPath(base, "directory");
  if (base.find_first_of("\r\n") != std::string_view::npos)
    throw ArgumentError(QuotedForMessage(base) + " holds a line break, which the directory line cannot");
}

void CheckNotReadByRun(const std::string& target, const std::vector<std::string>& read) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(target, ec)) return;  // not there, so not read
  for (const std::string& file : read)
    if (fs::equivalent(target, file, ec) && !ec)
      throw ArgumentError(QuotedForMessage(target) + " is one of the files the run reads");
}

}  // namespace vandrel
