// The date and time texts of a saved simulation. ISO forms (2026-12-22,
// 16:05:09) whatever the user's locale: a locale's short date can hold a
// slash, which no directory name may contain.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace vandrel {

struct DateTimeText {
  std::string date;  // yyyy-MM-dd
  std::string time;  // HH:mm:ss
};

// The source of the current date and time; tests give a fixed one.
using Clock = std::function<DateTimeText()>;

// The texts of a broken-down time.
DateTimeText FormatDateTime(const std::tm& t);
// The current local date and time.
DateTimeText LocalDateTime();

// SimulationName: date, one blank, time.
std::string SimulationNameOf(const DateTimeText& now);

}  // namespace vandrel
