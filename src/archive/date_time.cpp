/*
 * Formats a local time as zero-padded date and time texts and joins them into a simulation's name.
 */
#include "archive/date_time.h"

#include <cstdio>

namespace vandrel {

DateTimeText FormatDateTime(const std::tm& t) {
  char date[32];
  char time[32];
  // tm counts years from 1900 and months from 0: 126 and 11 give "2026-12".
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return {date, time};
}

DateTimeText LocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatDateTime(local);
}

std::string SimulationNameOf(const DateTimeText& now) { return now.date + " " + now.time; }

}  // namespace vandrel
