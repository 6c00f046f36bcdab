/*
 * Encodes a packed buffer of 8-bit RGBA pixels as a PNG file through libpng, writing one row at a
 * time.
 */
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

void write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba) {
  // The deleter closes the file on every exit path, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file)
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot set up the PNG encoder");
  }
  // libpng jumps back here on an encoding error, and the encoder structures are freed before the
  // exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Row y starts y*width*4 bytes into the buffer, so row 2 of an image 10 pixels wide starts at
    // byte 80, and rgba must hold at least width*height*4 bytes.
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing reports write errors that are still held in the stream's buffer.
  if (std::fflush(file.get()) != 0)
    throw std::runtime_error("cannot write " + path);
}
