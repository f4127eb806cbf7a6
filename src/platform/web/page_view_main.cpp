// zekal8-web: the page view of the game window's web panel, a WebKitGTK view in a window of its
// own that stands inside the game's window (an X child window of it) at the panel's rectangle.
//
//   zekal8-web WINDOW     WINDOW: the X window id of the game window
//
// It takes its commands on standard input and writes its reports on standard output
// (page_view_protocol.h), and ends at the end of its input or when the game ends. The page is
// content from outside, so the view is shut in: only http and https, no downloads, no new
// windows, no context menu, no permission granted, no file chooser, nothing kept on disk, and the
// page engine's sandbox where it can run.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/web/page_view_protocol.h"

namespace pv = platform::page_view;

namespace {

FILE* g_reports = nullptr;       // the report pipe (the real standard output)
GtkWidget* g_window = nullptr;   // the view's own window, a child of the game window
WebKitWebView* g_view = nullptr;
std::string g_requested;         // the address of the running navigation
bool g_failed = false;           // the running navigation has reported an error

void Report(const std::string& line) {
  std::fputs(line.c_str(), g_reports);
  std::fputc('\n', g_reports);
  std::fflush(g_reports);
}

void ReportError(int status, const std::string& uri) {
  if (g_failed) return;
  g_failed = true;
  Report(std::string(pv::kNavigateError) + " " + std::to_string(status) + " " + uri);
}

bool IsWebAddress(const char* uri) {
  return uri != nullptr && (g_ascii_strncasecmp(uri, "http://", 7) == 0 || g_ascii_strncasecmp(uri, "https://", 8) == 0);
}

// An HTTP error status of the page itself counts as a failed navigation.
void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) {
    WebKitWebResource* page = webkit_web_view_get_main_resource(view);
    WebKitURIResponse* response = page != nullptr ? webkit_web_resource_get_response(page) : nullptr;
    const guint status = response != nullptr ? webkit_uri_response_get_status_code(response) : 0;
    if (status >= 400) {
      ReportError(static_cast<int>(status), g_requested);
      webkit_web_view_stop_loading(view);
    }
  } else if (event == WEBKIT_LOAD_FINISHED && !g_failed) {
    Report(pv::kDownloadComplete);
    Report(std::string(pv::kDocumentComplete) + " " + g_requested);
  }
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError*, gpointer) {
  ReportError(pv::kStatusLoadFailed, uri != nullptr ? uri : g_requested);
  return TRUE;  // no error page
}

gboolean OnTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer) {
  ReportError(pv::kStatusTlsFailed, uri != nullptr ? uri : g_requested);
  return TRUE;
}

void OnEngineEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer) {
  ReportError(pv::kStatusEngineEnded, g_requested);
}

// Navigations stay on http and https in this view; nothing opens a new window or downloads.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      WebKitURIRequest* request = webkit_navigation_action_get_request(action);
      if (!IsWebAddress(webkit_uri_request_get_uri(request))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      if (!webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) { return TRUE; }
gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}
gboolean OnHandled(WebKitWebView*, gpointer, gpointer) { return TRUE; }
void OnDownload(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

void Load(const std::string& uri) {
  g_requested = uri;
  g_failed = false;
  if (!IsWebAddress(uri.c_str())) {
    ReportError(pv::kStatusAddressRefused, uri);
    return;
  }
  webkit_web_view_load_uri(g_view, uri.c_str());
}

void Place(int x, int y, int w, int h) {
  if (w < 1 || h < 1) return;
  gtk_widget_set_size_request(g_window, w, h);
  gtk_window_resize(GTK_WINDOW(g_window), w, h);
  GdkWindow* own = gtk_widget_get_window(g_window);
  Display* display = gdk_x11_display_get_xdisplay(gdk_window_get_display(own));
  XMoveResizeWindow(display, gdk_x11_window_get_xid(own), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFlush(display);
}

void Command(const std::string& line) {
  const std::size_t blank = line.find(' ');
  const std::string word = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  if (word == pv::kLoad) {
    Load(rest);
  } else if (word == pv::kPlace) {
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(rest.c_str(), "%d %d %d %d", &x, &y, &w, &h) == 4) Place(x, y, w, h);
  } else if (word == pv::kShow) {
    gtk_widget_show_all(g_window);
  } else if (word == pv::kHide) {
    gtk_widget_hide(g_window);
  }
}

gboolean OnInput(GIOChannel* channel, GIOCondition, gpointer) {
  gchar* text = nullptr;
  gsize length = 0;
  const GIOStatus status = g_io_channel_read_line(channel, &text, &length, nullptr, nullptr);
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
    gtk_main_quit();
    return FALSE;
  }
  if (text != nullptr) {
    std::string line(text, length);
    g_free(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.size() <= static_cast<std::size_t>(pv::kLongestLine)) Command(line);
  }
  return TRUE;
}

WebKitWebContext* ShutInContext() {
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  // The sandbox needs bubblewrap; without it the engine would not start at all.
  if (g_file_test("/usr/bin/bwrap", G_FILE_TEST_IS_EXECUTABLE)) webkit_web_context_set_sandbox_enabled(context, TRUE);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownload), nullptr);
  return context;
}

void ShutInSettings(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_fullscreen(settings, FALSE);
  webkit_settings_set_media_playback_requires_user_gesture(settings, TRUE);
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the game, however the game ends.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == 1) return 1;
  // Reports go to the real standard output; whatever the libraries print goes to standard error.
  const int reports = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  g_reports = fdopen(reports, "w");
  if (g_reports == nullptr || argc != 2) return 2;
  char* end = nullptr;
  const unsigned long parent = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0' || parent == 0) return 2;

  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  gdk_set_allowed_backends("x11");
  int gtkArgc = 1;
  if (!gtk_init_check(&gtkArgc, &argv)) return 3;

  g_window = gtk_window_new(GTK_WINDOW_POPUP);
  g_view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(ShutInContext()));
  ShutInSettings(g_view);
  gtk_container_add(GTK_CONTAINER(g_window), GTK_WIDGET(g_view));
  g_signal_connect(g_view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
  g_signal_connect(g_view, "load-failed", G_CALLBACK(OnLoadFailed), nullptr);
  g_signal_connect(g_view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsFailed), nullptr);
  g_signal_connect(g_view, "web-process-terminated", G_CALLBACK(OnEngineEnded), nullptr);
  g_signal_connect(g_view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(g_view, "create", G_CALLBACK(OnCreate), nullptr);
  g_signal_connect(g_view, "context-menu", G_CALLBACK(OnContextMenu), nullptr);
  g_signal_connect(g_view, "permission-request", G_CALLBACK(OnPermission), nullptr);
  g_signal_connect(g_view, "run-file-chooser", G_CALLBACK(OnHandled), nullptr);
  g_signal_connect(g_view, "print", G_CALLBACK(OnHandled), nullptr);
  g_signal_connect(g_view, "show-notification", G_CALLBACK(OnHandled), nullptr);
  g_signal_connect(g_view, "enter-fullscreen", G_CALLBACK(OnHandled), nullptr);

  // The view's window goes into the game's window before it is ever mapped.
  gtk_widget_realize(g_window);
  GdkWindow* own = gtk_widget_get_window(g_window);
  Display* display = gdk_x11_display_get_xdisplay(gdk_window_get_display(own));
  gdk_x11_display_error_trap_push(gdk_window_get_display(own));
  XReparentWindow(display, gdk_x11_window_get_xid(own), static_cast<Window>(parent), 0, 0);
  XSync(display, False);
  if (gdk_x11_display_error_trap_pop(gdk_window_get_display(own)) != 0) return 4;
  Report(pv::kReady);

  GIOChannel* input = g_io_channel_unix_new(STDIN_FILENO);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, nullptr);
  gtk_main();
  return 0;
}
