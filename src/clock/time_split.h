#pragma once

#include <cstdint>

// Splits milliseconds since midnight into hours, minutes and seconds, dropping the milliseconds.
void MsToHMS(std::int32_t time, std::int32_t& hours, std::int32_t& minutes, std::int32_t& seconds);
