#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny web server on 127.0.0.1 for tests of the web site: it answers GET requests with the
// files of one folder (404 for anything else), one request per connection, and notes what it
// sent. It runs on a thread of its own from construction until the object goes, whatever
// happened in between.
class StaticServer {
  public:
    // Listens on a free port of 127.0.0.1. std::runtime_error when it cannot. Each answer
    // carries headers ("Name: value" lines, each ended by CRLF) besides its own.
    explicit StaticServer(std::filesystem::path folder, std::string headers = "");
    ~StaticServer();
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string Address() const;

    struct Sent {
        std::string path;  // as asked for, without the query: "/scene.json"
        int status = 0;
        std::int64_t bytes = 0;  // of the body
    };
    // What was asked for so far, in order.
    std::vector<Sent> Requests() const;

  private:
    void Serve();
    void Answer(int client, const std::string& request);

    std::filesystem::path folder_;
    std::string headers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    std::thread thread_;
};
