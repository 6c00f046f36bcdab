#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/backend_failure_probe.h"
#include "support/temp_folder.h"
#include "support/turnable_zone.h"
#include "unit/wayland/headless_sway.h"

namespace backend_failure_probe {
namespace {

// The error box is the message dialog up; its message is the secondary text, under the caption.
void close_error_boxes(std::vector<std::string>& boxes) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* entry = windows; entry != nullptr; entry = entry->next) {
    auto* window = static_cast<GtkWidget*>(entry->data);
    if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_visible(window))
      continue;
    gchar* text = nullptr;
    g_object_get(window, "secondary-text", &text, nullptr);
    boxes.emplace_back(text == nullptr ? "" : text);
    g_free(text);
    gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
    break;
  }
  g_list_free(windows);
}

class WaylandBackendFailure : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    compositor_ = new HeadlessSway;
    setenv("WAYLAND_DISPLAY", compositor_->socket().c_str(), 1);
    // GTK's accessibility bridge would look for a session bus the test has none of, and keeps
    // what it found for the life of the process.
    setenv("NO_AT_BRIDGE", "1", 1);
  }
  static void TearDownTestSuite() {
    delete compositor_;
    compositor_ = nullptr;
  }

  WaylandBackendFailure() { setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1); }
  ~WaylandBackendFailure() override { unsetenv("XDG_RUNTIME_DIR"); }

  static HeadlessSway* compositor_;
  orvelle_test::TempFolder folder_;
  orvelle_test::TurnableZone zone_;
};

HeadlessSway* WaylandBackendFailure::compositor_ = nullptr;

TEST_P(WaylandBackendFailure, ReachesTheUserAsTheRuleSays) {
  ASSERT_FALSE(compositor_->socket().empty()) << "sway did not start";
  const Seen seen = run(GetParam(), Backend{close_error_boxes, 20, [&] { zone_.turn(); }});
  expect_outcome(GetParam(), seen);
}

INSTANTIATE_TEST_SUITE_P(Backend, WaylandBackendFailure,
                         testing::ValuesIn(cases_with_zone_changes()), case_name);

}  // namespace
}  // namespace backend_failure_probe
