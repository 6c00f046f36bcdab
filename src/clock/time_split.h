#pragma once

#include <cstdint>

// Splits milliseconds since midnight into hours, minutes and seconds, dropping the milliseconds.
void MsToHMS(std::int32_t Time, std::int32_t& Hours, std::int32_t& Minutes, std::int32_t& Seconds);
