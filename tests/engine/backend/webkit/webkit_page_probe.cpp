// Opens one WebKitGTK page as the window does, with one readable picture, and prints what the
// page tells the player, one line each, until it has said "done" (or ten seconds have passed).
//   webkit_page_probe FOLDER     (FOLDER holds allowed.png and other.png)
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "engine/backend/webkit/webkit_backend.h"
#include "engine/content/texture.h"
#include "engine/core/world.h"
#include "engine/webview/web_view_object.h"
#include "engine/webview/web_view_system.h"

// Exit codes: 0 when the page said "done", 1 when time ran out, 2 for a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  engine::WorldOptions options;
  // Standard output is read line by line by the test, so the log is not echoed; the handler below
  // prints just warnings and worse under a "log:" prefix.
  options.echoLog = false;
  engine::World world(options);
  world.SetScreen({800, 600});
  engine::WebViewSystem::Of(world).SetBackend(std::make_shared<engine::webkit::WebKitBackend>(world.Log()));
  world.Log().AddHandler([](const std::string& message, const std::string&, engine::LogType type) {
    if (type != engine::LogType::Log) std::cout << "log:" << message << std::endl;
  });

  bool done = false;
  // Makes a handler that prints its text after a fixed kind. It keeps only the pointer, which is
  // fine for the string literals passed here. std::endl flushes each line at once.
  auto print = [](const char* kind) { return [kind](const std::string& text) { std::cout << kind << ":" << text << std::endl; }; };
  engine::WebViewHandlers handlers{print("message"), print("error"), print("httpError"), print("loaded"), nullptr, print("hooked")};
  // Replaces the plain printer set above, because this one must also end the loop. It holds a
  // reference to the local flag.
  handlers.message = [&done](const std::string& text) {
    std::cout << "message:" << text << std::endl;
    if (text == "done") done = true;
  };
  engine::WebViewSettings settings;
  settings.transparent = true;
  // Only this file is listed; other.png lies beside it and must still be refused.
  settings.readableFiles = {folder + "/allowed.png"};
  engine::WebViewObject& view = world.CreateObject("View").AddComponent<engine::WebViewObject>();
  view.Init(handlers, settings);
  view.SetCenterPositionWithScale({0, 0}, {400, 200});
  view.SetVisibility(true);
  // Each picture reports its own fate through onload or onerror, so both outcomes give a line.
  auto picture = [&folder](const char* name) {
    return std::string("<img src='file://") + folder + "/" + name + "' onload=\"Unity.call('" + name +
           " loaded')\" onerror=\"Unity.call('" + name + " refused')\">";
  };
  // The script tries to leave at 300 ms and reports the title at 900 ms. If the navigation had
  // succeeded, the second timer would be gone with the page and "done" would not arrive.
  view.LoadHTML("<body style='margin:0;background:#08f'>" + picture("allowed.png") + picture("other.png") +
                "<iframe src='file://" + folder + "/other.png'></iframe>"
                "<script>setTimeout(function () { location.href = 'https://example.com/'; }, 300);"
                "setTimeout(function () { Unity.call(document.title || 'still here'); Unity.call('done'); }, 900);</script>"
                "<title>the page</title></body>");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The steps keep the world running while the page loads; the short sleep keeps the loop from
  // spinning.
  while (!done && std::chrono::steady_clock::now() < until) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more step after "done" before the picture is read; the size is printed as "none" if there
  // is no picture.
  world.Step();
  const auto picture2 = view.Page()->Picture();
  std::cout << "picture:" << (picture2 ? std::to_string(picture2->Width()) + "x" + std::to_string(picture2->Height()) : "none")
            << std::endl;
  return done ? 0 : 1;
}
