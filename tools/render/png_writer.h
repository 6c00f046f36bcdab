#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height RGBA pixels (row by row, 4 bytes each) as a PNG file; throws
// std::runtime_error when the file cannot be written.
void write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);
