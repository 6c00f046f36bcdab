/*
 * Shows help files in a single GTK window that is built on first use and reused afterwards.
 * show_help reads at most kMostHelpText bytes of the file and parses them into a title and blocks.
 * It then replaces the text buffer's contents with those blocks, headings in a bold, larger tag
 * and the others in a paragraph tag. When the window is destroyed, by close_help or by the user,
 * the destroy handler clears both pointers, so the next show_help builds the window again.
 */
#include "vcl/wayland/help_window.h"

#include <gtk/gtk.h>

#include <cstddef>

#include "rtl/exceptions.h"
#include "rtl/file_head.h"
#include "vcl/guarded_callback.h"
#include "vcl/help_document.h"

namespace vcl::wayland {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;
constexpr int kMargin = 16;
// At most 1 << 20 bytes, 1 MiB, are read from a help file, however large it is.
constexpr std::size_t kMostHelpText = 1 << 20;
constexpr char kDefaultTitle[] = "Help";

// These two pointers are set together and cleared together; help_text is the buffer of the view
// inside help_window.
GtkWidget* help_window = nullptr;
GtkTextBuffer* help_text = nullptr;

void forget_help_window(GtkWidget*, gpointer) {
  help_window = nullptr;
  help_text = nullptr;
}

// Whatever lies at the path, reading it neither waits nor costs more than the limit.
HelpDocument read_help(const std::string& path) {
  try {
    HelpDocument document = parse_help_document(rtl::read_file_head(path, kMostHelpText));
    if (document.title.empty())
      document.title = kDefaultTitle;
    return document;
  } catch (const rtl::EInOutError&) {
    HelpDocument missing;
    missing.title = kDefaultTitle;
    missing.blocks.push_back(
        {HelpDocument::Block::Kind::kParagraph, "The help file " + path + " could not be found."});
    return missing;
  }
}

// GTK's text view wraps at word ends and breaks a run too long for a line by itself.
void make_window() {
  help_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(help_window), kWidth, kHeight);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), kMargin);
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), kMargin);
  gtk_text_view_set_top_margin(GTK_TEXT_VIEW(view), kMargin);
  gtk_text_view_set_bottom_margin(GTK_TEXT_VIEW(view), kMargin);
  help_text = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  gtk_text_buffer_create_tag(help_text, "heading", "weight", PANGO_WEIGHT_BOLD, "scale",
                             PANGO_SCALE_LARGE, "pixels-above-lines", kMargin / 2, nullptr);
  gtk_text_buffer_create_tag(help_text, "paragraph", "pixels-below-lines", kMargin / 2, nullptr);
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(help_window), scrolled);
  g_signal_connect(help_window, "destroy", G_CALLBACK(guarded<forget_help_window>()), nullptr);
}

void show_document(const HelpDocument& document) {
  gtk_window_set_title(GTK_WINDOW(help_window), document.title.c_str());
  // Empties whatever an earlier file left before the new blocks go in.
  gtk_text_buffer_set_text(help_text, "", 0);
  GtkTextIter end;
  for (std::size_t i = 0; i < document.blocks.size(); ++i) {
    const HelpDocument::Block& block = document.blocks[i];
    gtk_text_buffer_get_end_iter(help_text, &end);
    // A newline goes between blocks but not after the last one, so three blocks give two newlines
    // and no empty line at the end.
    const std::string text = block.text + (i + 1 < document.blocks.size() ? "\n" : "");
    gtk_text_buffer_insert_with_tags_by_name(
        help_text, &end, text.c_str(), static_cast<int>(text.size()),
        block.kind == HelpDocument::Block::Kind::kHeading ? "heading" : "paragraph", nullptr);
  }
}

}  // namespace

void show_help(const std::string& path) {
  if (help_window == nullptr)
    make_window();
  show_document(read_help(path));
  gtk_widget_show_all(help_window);
  gtk_window_present(GTK_WINDOW(help_window));
}

void close_help() {
  if (help_window != nullptr)
    gtk_widget_destroy(help_window);
}

}  // namespace vcl::wayland
