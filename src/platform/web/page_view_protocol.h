// The lines the web panel and its page view program exchange over two pipes, one command or one
// report per line, fields separated by single blanks.
//
// Commands (panel to page view, on the view's standard input):
//   load URL            shows the page at URL (http or https only)
//   place X Y W H       the view's rectangle in pixels of the window it is shown in
//   show / hide         maps or unmaps the view
// End of input ends the view.
//
// Reports (page view to panel, on the view's standard output):
//   ready               the view stands in the window, unmapped
//   download-complete   the page and its resources have loaded
//   document-complete URL
//   navigate-error STATUS URL   the page could not be shown: STATUS is an HTTP status of 400
//                       and above, or a negative number for a failure without one
#pragma once

namespace platform::page_view {

inline constexpr char kLoad[] = "load";
inline constexpr char kPlace[] = "place";
inline constexpr char kShow[] = "show";
inline constexpr char kHide[] = "hide";

inline constexpr char kReady[] = "ready";
inline constexpr char kDownloadComplete[] = "download-complete";
inline constexpr char kDocumentComplete[] = "document-complete";
inline constexpr char kNavigateError[] = "navigate-error";

// Statuses of failures that carry no HTTP status.
inline constexpr int kStatusLoadFailed = -1;         // refused, not found, cancelled, bad address
inline constexpr int kStatusTlsFailed = -2;          // the certificate was not accepted
inline constexpr int kStatusEngineEnded = -3;        // the page engine ended
inline constexpr int kStatusAddressRefused = -4;     // not an http or https address
inline constexpr int kStatusNoEngine = -2146697211;  // no page engine could be started

// The longest line either side sends or accepts; an address longer than this is refused.
inline constexpr int kLongestLine = 8192;

}  // namespace platform::page_view
