#include "window_facts.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>

#include <stdexcept>

namespace probe {

namespace {

// Spreads a channel of the visual onto 8 bits, whatever its mask.
unsigned long channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0)
    return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0)
    ++shift;
  const unsigned long max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

// The child of the root that holds the window: itself, or a window manager's frame around it.
// A compositor's redirection, and so the pixmap it reads, belongs to that one.
Window top_level_of(const XDisplay& display, Window window) {
  for (;;) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display.get(), window, &root, &parent, &children, &count) == 0)
      throw std::runtime_error("no such window");
    if (children != nullptr)
      XFree(children);
    if (parent == root)
      return window;
    window = parent;
  }
}

}  // namespace

std::vector<Rect> bounding_shape(const XDisplay& display, Window window) {
  int event_base = 0;
  int error_base = 0;
  if (!XShapeQueryExtension(display.get(), &event_base, &error_base))
    throw std::runtime_error("the server has no Shape extension");
  int count = 0;
  int ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display.get(), window, ShapeBounding, &count, &ordering);
  std::vector<Rect> result;
  for (int i = 0; i < count; ++i) {
    result.push_back(
        {rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
  }
  if (rects != nullptr)
    XFree(rects);
  return result;
}

std::vector<std::string> net_wm_state(const XDisplay& display, Window window) {
  std::vector<std::string> names;
  for (unsigned long atom : display.long_property(window, "_NET_WM_STATE"))
    names.push_back(display.atom_name(static_cast<Atom>(atom)));
  return names;
}

std::vector<std::vector<unsigned long>> screen_pixels(const XDisplay& display, const Rect& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("empty screen area");
  XImage* image = XGetImage(display.get(), display.root(), area.left, area.top, width, height,
                            AllPlanes, ZPixmap);
  if (image == nullptr)
    throw std::runtime_error("cannot read the screen (area off the screen?)");
  std::vector<std::vector<unsigned long>> rows(height, std::vector<unsigned long>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rows[y][x] = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                   channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return rows;
}

std::vector<std::vector<unsigned long>> window_picture(const XDisplay& display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display.get(), window, &attributes) == 0)
    throw std::runtime_error("no such window");
  // The server blanks what lies outside the shape in a window's image; the pixmap a compositor
  // reads holds it all. Without one the window's own image is all there is.
  XImage* image = nullptr;
  int event_base = 0;
  int error_base = 0;
  if (XCompositeQueryExtension(display.get(), &event_base, &error_base)) {
    const Window top_level = top_level_of(display, window);
    int left = 0;
    int top = 0;
    Window child = None;
    XTranslateCoordinates(display.get(), window, top_level, 0, 0, &left, &top, &child);
    XWindowAttributes top_level_attributes{};
    XGetWindowAttributes(display.get(), top_level, &top_level_attributes);
    // The pixmap holds the border too.
    const int border = top_level_attributes.border_width;
    const Pixmap pixmap = XCompositeNameWindowPixmap(display.get(), top_level);
    image = XGetImage(display.get(), pixmap, left + border, top + border, attributes.width,
                      attributes.height, AllPlanes, ZPixmap);
    XFreePixmap(display.get(), pixmap);
  }
  if (image == nullptr) {
    image = XGetImage(display.get(), window, 0, 0, attributes.width, attributes.height, AllPlanes,
                      ZPixmap);
  }
  if (image == nullptr)
    throw std::runtime_error("cannot read the window (not viewable?)");
  // An image of a pixmap has no visual to take its masks from; the window's are the ones.
  const Visual& visual = *attributes.visual;
  const unsigned long colour_masks = visual.red_mask | visual.green_mask | visual.blue_mask;
  const unsigned long alpha_mask = attributes.depth == 32 ? 0xFFFFFFFFUL & ~colour_masks : 0;
  std::vector<std::vector<unsigned long>> rows(attributes.height,
                                               std::vector<unsigned long>(attributes.width));
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned long alpha = alpha_mask == 0 ? 255 : channel(pixel, alpha_mask);
      rows[y][x] = alpha << 24 | channel(pixel, visual.red_mask) << 16 |
                   channel(pixel, visual.green_mask) << 8 | channel(pixel, visual.blue_mask);
    }
  }
  XDestroyImage(image);
  return rows;
}

}  // namespace probe
