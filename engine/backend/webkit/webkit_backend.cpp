/*
 * Draws web pages with WebKitGTK in offscreen windows and hands them to the player as textures.
 * The backend starts GTK on the first Open, and its Pump runs the GLib main loop, which is where
 * signals and async results reach the pages, before it asks each page for a new picture. A page
 * holds back HTML and scripts until its content rules are compiled and added. Async callbacks
 * carry a shared link that the page's destructor clears, so they may arrive after the page is
 * gone. The backend must outlive its pages, because each one removes itself from its list.
 */
#include "engine/backend/webkit/webkit_backend.h"

// GTK's and WebKit's casting macros are C casts; the 4.1 API's script results are deprecated in
// newer WebKit but are what this API version hands out.
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "engine/content/texture.h"
#include "engine/core/log_stream.h"
#include "engine/webview/page_choices.h"
#include "engine/webview/recording_web_view.h"

namespace engine::webkit {

namespace {

// The page's channel to the player: `Unity.call(text)` posts the text.
constexpr const char* kChannelScript =
    "window.Unity = {call: function (message) { window.webkit.messageHandlers.unity.postMessage(String(message)); }};";
// Has to agree with the handler name inside the channel script and with the detail of the
// "script-message-received" signal, or messages do not arrive.
constexpr const char* kChannelName = "unity";

// Puts a backslash before each character that is special in a pattern, so a file name matches only
// itself: "a.png" becomes "a\.png", where the dot no longer stands for any character.
std::string RegexEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(".^$*+?()[]{}|\\/").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Quotes a string for the rules' JSON by escaping quotes and backslashes, so the pattern a\.png is
// written as "a\\.png". Control characters are left as they are; the file URIs passed here have
// them percent-encoded.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Content rules: nothing but the page itself, data: URLs and the readable files loads.
std::string FilterRules(const std::vector<std::string>& files) {
  // The order matters: the first rule blocks everything, and each later one lifts the block for
  // what it matches. An exception placed before the block would have no effect.
  std::string rules = R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)"
                      R"({"trigger":{"url-filter":"^data:"},"action":{"type":"ignore-previous-rules"}},)"
                      R"({"trigger":{"url-filter":".*","resource-type":["document"]},"action":{"type":"ignore-previous-rules"}})";
  for (const std::string& file : files) {
    if (file.empty()) continue;
    // Gives null for a path that is not absolute; such a file gets no exception and stays blocked.
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) continue;
    // The anchors at both ends make the exception fit this one file, and not a longer URL that
    // contains it.
    rules += R"(,{"trigger":{"url-filter":)" + JsonString("^" + RegexEscape(uri) + "$") +
             R"(},"action":{"type":"ignore-previous-rules"}})";
    g_free(uri);
  }
  return rules + "]";
}

}  // namespace

// One page in its own offscreen window. Its life runs from saving the rules, through adding the
// filter, to loading and running scripts; requests made too early wait in the pending fields. It
// reports through events and leaves its latest image in m_picture.
class WebKitPage final : public WebViewPage {
 public:
  WebKitPage(WebKitBackend& backend, const WebViewSettings& settings, int number);
  WebKitPage(const WebKitPage&) = delete;
  WebKitPage& operator=(const WebKitPage&) = delete;
  ~WebKitPage() override;

  void LoadHTML(const std::string& html, const std::string& baseUrl) override;
  void EvaluateJS(const std::string& script) override;
  void SetRect(const WebViewRect& rect) override;
  void SetVisible(bool visible) override { m_visible = visible; }
  void Pointer(PointerAction action, float x, float y) override;
  std::shared_ptr<const Texture> Picture() const override { return m_picture; }

  /// After the backend's pump: a new picture when the page was drawn again.
  void Refresh();

 private:
  // A page that async callbacks can find only while it lives.
  struct Link {
    // Becomes null in the page's destructor, and callbacks must check it before touching the page.
    WebKitPage* page = nullptr;
  };
  using LinkHandle = std::shared_ptr<Link>;

  void Start(const std::string& html, const std::string& base);
  void Run(const std::string& script);

  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer self);
  static void OnProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean OnDamage(GtkWidget*, GdkEventExpose*, gpointer self);
  static void OnFilterSaved(GObject* store, GAsyncResult* result, gpointer link);
  static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer link);

  WebKitBackend& m_backend;
  std::string m_name;
  LinkHandle m_link = std::make_shared<Link>();
  GtkWidget* m_window = nullptr;
  WebKitWebView* m_view = nullptr;
  WebKitUserContentManager* m_content = nullptr;
  // Set once the content filter is added. It stays false when the rules fail to compile, and then
  // nothing is loaded or run.
  bool m_filterReady = false;
  bool m_hasPending = false;
  std::string m_pendingHtml;
  std::string m_pendingBase;
  // Scripts asked for before the page could run them, in the order they came.
  std::vector<std::string> m_pendingScripts;
  std::string m_expectedUri;  // the one navigation a load may make
  // True from the start of a load until its own navigation has been let through.
  bool m_expectingLoad = false;
  // Set by damage and by resizing, cleared by Refresh.
  bool m_dirty = false;
  // Remembers the button between events, so that a move while it is held is sent as a drag.
  bool m_pressed = false;
  bool m_visible = false;
  WebViewRect m_rect;
  std::shared_ptr<const Texture> m_picture;
};

WebKitPage::WebKitPage(WebKitBackend& backend, const WebViewSettings& settings, int number)
    : m_backend(backend), m_name("webview-page-" + std::to_string(number)) {
  m_link->page = this;
  m_content = webkit_user_content_manager_new();
  // Connected before the handler is registered, so that no message can arrive without a listener.
  g_signal_connect(m_content, "script-message-received::unity", G_CALLBACK(OnMessage), this);
  webkit_user_content_manager_register_script_message_handler(m_content, kChannelName);
  // The page bridge of keyboard play comes right after the channel it speaks through.
  const std::string firstScript = std::string(kChannelScript) + "\n" + kPageChoicesScript;
  // Injected at document start, so `Unity` exists before the page's own scripts run, and into the
  // top frame alone.
  WebKitUserScript* channel = webkit_user_script_new(firstScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(m_content, channel);
  // The manager keeps its own reference to the script, so this one is given back.
  webkit_user_script_unref(channel);

  m_view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(m_content));
  WebKitSettings* options = webkit_web_view_get_settings(m_view);
  webkit_settings_set_enable_javascript(options, TRUE);
  webkit_settings_set_allow_file_access_from_file_urls(options, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(options, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(options, FALSE);
  if (!settings.ua.empty()) webkit_settings_set_user_agent(options, settings.ua.c_str());
  if (settings.transparent) {
    const GdkRGBA clear = {0, 0, 0, 0};
    webkit_web_view_set_background_color(m_view, &clear);
  }
  g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnProcessEnded), this);

  m_window = gtk_offscreen_window_new();
  // An RGBA visual lets the window keep the alpha of a transparent page. It has to be chosen
  // before the window is shown and realized; on a screen without one the default stays.
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(m_window))) gtk_widget_set_visual(m_window, rgba);
  gtk_widget_set_app_paintable(m_window, TRUE);
  gtk_container_add(GTK_CONTAINER(m_window), GTK_WIDGET(m_view));
  g_signal_connect(m_window, "damage-event", G_CALLBACK(OnDamage), this);
  // Gives the window a valid size before it is shown. The call needs both the view and the window,
  // so it cannot come earlier.
  SetRect({0, 0, 1, 1});
  gtk_widget_show_all(m_window);

  // Nothing loads before the rules that keep the page to its own files are in place.
  WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(m_backend.FilterFolder().c_str());
  const std::string rules = FilterRules(settings.readableFiles);
  GBytes* source = g_bytes_new(rules.data(), rules.size());
  // The save finishes during a later Pump. The callback gets a heap copy of the link, which it
  // deletes itself; the page's name keeps the saved rules of different pages apart.
  webkit_user_content_filter_store_save(store, m_name.c_str(), source, nullptr, OnFilterSaved, new LinkHandle(m_link));
  g_bytes_unref(source);
  g_object_unref(store);
}

WebKitPage::~WebKitPage() {
  // Cleared first, so that a filter or script result arriving from here on finds no page. The
  // signal handlers go before the window is destroyed, because the teardown can emit signals while
  // this object is half gone.
  m_link->page = nullptr;
  g_signal_handlers_disconnect_by_data(m_content, this);
  g_signal_handlers_disconnect_by_data(m_view, this);
  g_signal_handlers_disconnect_by_data(m_window, this);
  webkit_user_content_manager_unregister_script_message_handler(m_content, kChannelName);
  gtk_widget_destroy(m_window);
  g_object_unref(m_content);
  m_backend.Forget(this);
}

void WebKitPage::OnFilterSaved(GObject* store, GAsyncResult* result, gpointer link) {
  // Takes over the heap copy made for this call, so it is freed on each return below.
  const std::unique_ptr<LinkHandle> handle(static_cast<LinkHandle*>(link));
  GError* error = nullptr;
  WebKitUserContentFilter* filter =
      webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  // The finish call above has to run even when the page is gone, to collect the filter and the
  // error that must be released.
  WebKitPage* page = (*handle)->page;
  if (page && filter) webkit_user_content_manager_add_filter(page->m_content, filter);
  if (filter) webkit_user_content_filter_unref(filter);
  if (!page) {
    if (error) g_error_free(error);
    return;
  }
  if (error) {
    // Without its rules the page would read any file: it stays blank.
    page->Report(WebViewEvent::Kind::Error, std::string("the page's content rules do not compile: ") + error->message);
    g_error_free(error);
    return;
  }
  // The order matters: the filter is already added, then the waiting HTML is loaded, and the
  // scripts run last so that they follow the load they were queued behind. Start clears
  // m_hasPending itself.
  page->m_filterReady = true;
  if (page->m_hasPending) page->Start(page->m_pendingHtml, page->m_pendingBase);
  // The list is emptied before the first script runs, so the loop walks a list of its own.
  for (const std::string& script : std::exchange(page->m_pendingScripts, {})) page->Run(script);
}

void WebKitPage::LoadHTML(const std::string& html, const std::string& baseUrl) {
  // The readable files are file: URLs, which WebKit gives only to pages of a file: origin; the
  // content rules keep the page to exactly those files.
  const std::string base = baseUrl.empty() ? "file:///" : baseUrl;
  // Only the latest HTML waits: a second load before the rules are ready replaces the first, while
  // queued scripts are kept.
  if (!m_filterReady) {
    m_hasPending = true;
    m_pendingHtml = html;
    m_pendingBase = base;
    return;
  }
  Start(html, base);
}

void WebKitPage::Start(const std::string& html, const std::string& base) {
  m_hasPending = false;
  // Set before the load call, because OnDecidePolicy compares the navigation this load causes with
  // it.
  m_expectedUri = base;
  m_expectingLoad = true;
  webkit_web_view_load_html(m_view, html.c_str(), base.c_str());
}

void WebKitPage::EvaluateJS(const std::string& script) {
  // Scripts wait as long as the HTML does, so they are not run in the empty view before it.
  if (!m_filterReady || m_hasPending) {
    m_pendingScripts.push_back(script);
    return;
  }
  Run(script);
}

// The length is passed explicitly. The new link copy belongs to OnScriptDone, which runs in a
// later Pump.
void WebKitPage::Run(const std::string& script) {
  webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                      OnScriptDone, new LinkHandle(m_link));
}

void WebKitPage::OnScriptDone(GObject* view, GAsyncResult* result, gpointer link) {
  const std::unique_ptr<LinkHandle> handle(static_cast<LinkHandle*>(link));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // The script's value is not used, only released; a page talks to the player through
  // `Unity.call`.
  if (value) g_object_unref(value);
  if (!error) return;
  // The link is checked because the page may have been destroyed while the script was under way.
  // The error is freed either way.
  if (WebKitPage* page = (*handle)->page) page->Report(WebViewEvent::Kind::Error, std::string("a script failed: ") + error->message);
  g_error_free(error);
}

void WebKitPage::SetRect(const WebViewRect& rect) {
  m_rect = rect;
  // GTK windows need at least one pixel each way, so a 0 by 40 rectangle is laid out as 1 by 40.
  const int width = std::max(1, rect.width);
  const int height = std::max(1, rect.height);
  gtk_widget_set_size_request(GTK_WIDGET(m_view), width, height);
  gtk_window_resize(GTK_WINDOW(m_window), width, height);
  // Asks for a new picture at the new size without waiting for a damage event.
  m_dirty = true;
}

// Builds a GDK event by hand and delivers it straight to the view, since an offscreen window gets
// no real input. Coordinates are relative to the view. Before the view has a GDK window the call
// does nothing.
void WebKitPage::Pointer(PointerAction action, float x, float y) {
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(m_view));
  if (!target) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(m_view)));
  GdkEvent* event = nullptr;
  if (action == PointerAction::Move) {
    event = gdk_event_new(GDK_MOTION_NOTIFY);
    // gdk_event_free drops the event's reference to the window, so the event is given one of its
    // own.
    event->motion.window = GDK_WINDOW(g_object_ref(target));
    event->motion.x = x;
    event->motion.y = y;
    event->motion.x_root = x;
    event->motion.y_root = y;
    // The button mask is what makes the page see a drag instead of a hover.
    event->motion.state = m_pressed ? GDK_BUTTON1_MASK : 0;
    event->motion.time = GDK_CURRENT_TIME;
  } else {
    const bool down = action == PointerAction::Down;
    event = gdk_event_new(down ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE);
    event->button.window = GDK_WINDOW(g_object_ref(target));
    event->button.x = x;
    event->button.y = y;
    event->button.x_root = x;
    event->button.y_root = y;
    event->button.button = 1;
    // GDK's state describes the moment just before the event: the button is not yet held at a
    // press, and still held at a release.
    event->button.state = down ? 0 : GDK_BUTTON1_MASK;
    event->button.time = GDK_CURRENT_TIME;
    m_pressed = down;
  }
  // GTK expects input events to name their device; the default seat's pointer stands for the
  // mouse.
  gdk_event_set_device(event, gdk_seat_get_pointer(seat));
  gtk_widget_event(GTK_WIDGET(m_view), event);
  gdk_event_free(event);
}

// Copies the window's image into a new texture, at most once per Pump however many damage events
// came in.
void WebKitPage::Refresh() {
  if (!m_dirty) return;
  // Cleared before the snapshot. If no image comes back, the old picture stays until the next
  // damage or resize.
  m_dirty = false;
  GdkPixbuf* pixbuf = gtk_offscreen_window_get_pixbuf(GTK_OFFSCREEN_WINDOW(m_window));
  if (!pixbuf) return;
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  // An image in another layout is skipped, and the previous picture stays.
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && (channels == 3 || channels == 4) && width > 0 && height > 0) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
      // Rows are found by the stride, which may include padding: 5 pixels of 3 channels take 15
      // bytes, but a row may span 16. The output rows are packed at width times 4.
      const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
      for (int x = 0; x < width; ++x) {
        out[4 * x] = row[channels * x];
        out[4 * x + 1] = row[channels * x + 1];
        out[4 * x + 2] = row[channels * x + 2];
        // An image without an alpha channel becomes fully opaque.
        out[4 * x + 3] = channels == 4 ? row[channels * x + 3] : 255;
      }
    }
    // A new texture replaces the pointer and the old one is not changed, so whoever still holds
    // the earlier picture can go on drawing it.
    m_picture = Texture::FromPixels(m_name, width, height, std::move(rgba));
  }
  g_object_unref(pixbuf);
}

void WebKitPage::OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // Returns an allocated string, which is freed after the report has been made from it.
  gchar* text = jsc_value_to_string(value);
  static_cast<WebKitPage*>(self)->Report(WebViewEvent::Kind::Message, text ? text : "");
  g_free(text);
}

void WebKitPage::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  const char* uri = webkit_web_view_get_uri(view);
  const std::string url = uri ? uri : "";
  // Of the load stages, only the start and the finish are reported; redirects and commits pass
  // silently.
  if (event == WEBKIT_LOAD_STARTED) static_cast<WebKitPage*>(self)->Report(WebViewEvent::Kind::Started, url);
  if (event == WEBKIT_LOAD_FINISHED) static_cast<WebKitPage*>(self)->Report(WebViewEvent::Kind::Loaded, url);
}

gboolean WebKitPage::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
  static_cast<WebKitPage*>(self)->Report(WebViewEvent::Kind::Error, std::string(uri ? uri : "") + ": " +
                                                                         (error ? error->message : "the load failed"));
  // FALSE leaves the failure to WebKit's default handling as well.
  return FALSE;
}

gboolean WebKitPage::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
  // Responses are left to WebKit's default; the code below is for navigations and new windows,
  // whose decisions carry a navigation action.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* page = static_cast<WebKitPage*>(self);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string url = uri ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && page->m_expectingLoad && url == page->m_expectedUri) {
    page->m_expectingLoad = false;
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // The page stays on the HTML it was given: links, scripts, forms and frames go nowhere.
  webkit_policy_decision_ignore(decision);
  // The refused address goes to the player as a Hooked event, so it can act on a link the page
  // itself does not follow.
  page->Report(WebViewEvent::Kind::Hooked, url);
  return TRUE;
}

// Reports the loss and leaves it there: the page is not loaded again from here.
void WebKitPage::OnProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  static_cast<WebKitPage*>(self)->Report(WebViewEvent::Kind::Error, "the page's web process ended");
}

gboolean WebKitPage::OnDamage(GtkWidget*, GdkEventExpose*, gpointer self) {
  // Only marks the page. The picture is taken in Refresh, after the main loop has handled the
  // whole batch of events.
  static_cast<WebKitPage*>(self)->m_dirty = true;
  return FALSE;
}

// WebKitBackend

WebKitBackend::WebKitBackend(LogStream& log) : m_log(log) {}

WebKitBackend::~WebKitBackend() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!m_filterFolder.empty()) std::filesystem::remove_all(m_filterFolder, ignored);
}

// Tries once: later calls return the first outcome without starting GTK or logging again.
bool WebKitBackend::Start() {
  if (m_gtk != Gtk::NotStarted) return m_gtk == Gtk::Running;
  // Set before the attempts, so each early return below leaves the backend marked as unavailable.
  m_gtk = Gtk::Unavailable;
  if (!gtk_init_check(nullptr, nullptr)) {
    m_log.Warning("web view: GTK finds no display; web pages are not drawn");
    return false;
  }
  GError* failure = nullptr;
  gchar* folder = g_dir_make_tmp("player-webview-XXXXXX", &failure);
  if (!folder) {
    m_log.Warning(std::string("web view: no folder for the pages' content rules (") + (failure ? failure->message : "") +
                  "); web pages are not drawn");
    if (failure) g_error_free(failure);
    return false;
  }
  m_filterFolder = folder;
  g_free(folder);
  m_gtk = Gtk::Running;
  return true;
}

std::unique_ptr<WebViewPage> WebKitBackend::Open(const WebViewSettings& settings) {
  // Without GTK the caller still gets a page, one that records what it is asked and draws nothing.
  if (!Start()) return std::make_unique<RecordingWebViewPage>(settings);
  auto page = std::make_unique<WebKitPage>(*this, settings, ++m_nextPage);
  // A plain pointer to a page the caller owns; the page's destructor takes it out again through
  // Forget.
  m_pages.push_back(page.get());
  return page;
}

void WebKitBackend::Forget(WebKitPage* page) { m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end()); }

void WebKitBackend::Pump() {
  if (m_gtk != Gtk::Running) return;
  // Handles waiting events without blocking and stops when none are left. The cap of 1000 keeps a
  // page that produces events without end from holding up the frame.
  for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  // Runs after the loop, so the pictures include the damage that was just reported.
  for (WebKitPage* page : m_pages) page->Refresh();
}

}  // namespace engine::webkit
