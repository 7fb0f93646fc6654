/*
 * Breaks a moment into local time and keeps only the day.
 */
#include "shell/LocalDate.h"

namespace shell {

core::CalendarDate LocalDateOf(std::time_t moment) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    // tm counts years from 1900 and months from 0: 124 and 0 become January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

core::CalendarDate LocalDateToday() {
    return LocalDateOf(std::time(nullptr));
}

}  // namespace shell
