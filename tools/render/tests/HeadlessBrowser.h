#pragma once

#include <sys/types.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Headless Chromium driven through its DevTools protocol over a pipe
// (--remote-debugging-pipe: the browser reads commands from its descriptor 3 and writes
// answers and events to 4, each message JSON ended by a NUL byte), for tests of the web
// site. The browser runs in a process group of its own, killed with everything it started
// when the object goes, whatever happened, and killed by the system should the test
// process end without that. Every wait is bounded; a test that waits too
// long gets std::runtime_error, never a hang.
class HeadlessBrowser {
  public:
    // Starts the browser with its profile in profileFolder (made if need be) and opens one
    // page of width x height CSS pixels at device scale 1. std::runtime_error when it does
    // not start or answer.
    HeadlessBrowser(const std::string& profileFolder, int width, int height);
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // Sends a command to the page and returns its result; std::runtime_error for an error
    // answer or no answer within the time.
    nlohmann::json Call(const std::string& method, const nlohmann::json& params = {});
    // The same for the browser as a whole (Browser.*, Target.*).
    nlohmann::json CallBrowser(const std::string& method, const nlohmann::json& params = {});
    // Runs a script in the page (a promise is awaited) and returns its value;
    // std::runtime_error with the page's message when it throws.
    nlohmann::json Evaluate(const std::string& expression);
    // Evaluates expression until it is true; std::runtime_error naming it after timeout.
    void WaitUntil(const std::string& expression,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Opens address in the page (and waits for nothing: use WaitUntil).
    void Open(const std::string& address);
    // The page's viewport: width x height CSS pixels, device scale 1.
    void Resize(int width, int height);

    // Presses and lets go of a key: "Tab", "Enter", " ", "ArrowRight" and the like.
    void PressKey(const std::string& key, bool shift = false);
    // A left click at a point of the viewport, in CSS pixels.
    void Click(double x, double y);
    // Presses the left button on a point, or lets it go.
    void MouseButton(double x, double y, bool down);

  private:
    // Kills the browser's process group and closes the pipes; safe to call again.
    void Stop();
    void Send(const nlohmann::json& message);
    nlohmann::json Await(int id, std::chrono::milliseconds timeout);
    nlohmann::json Command(const std::string& method, const nlohmann::json& params, bool toPage);

    // The end of what the browser wrote to its log, for a message.
    std::string LogTail() const;

    std::string log_;
    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    int nextId_ = 1;
    std::string received_;
    std::string session_;
};
