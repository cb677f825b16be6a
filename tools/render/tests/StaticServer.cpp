/*
 * Serves files over HTTP from a single background thread, so tests can point a browser at a
 * folder. The constructor binds the socket and learns its port before starting the thread, which
 * then polls the listener and the open connections together, gathers each request until its blank
 * line, answers it and closes the connection. The log of answers is the state shared with the
 * test's thread under the mutex; the stop flag is atomic, and the destructor sets it and waits for
 * the thread before closing the listener.
 */
#include "StaticServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/core/TransferAll.h"

namespace {

std::string ContentType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".webp", "image/webp"},
    };
    const auto found = kTypes.find(file.extension().string());
    // An extension missing from the table is still served, as plain bytes.
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

// Whatever it sends short of all, the browser went away: there is nothing to tell it.
void SendAll(int fd, const std::string& bytes) {
    TransferAll(bytes.size(), [&](std::size_t from) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the whole test process.
        return ::send(fd, bytes.data() + from, bytes.size() - from, MSG_NOSIGNAL);
    });
}

// "%2B" and the like in a path.
std::string Unescape(const std::string& path) {
    std::string plain;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Both digits must be there: "%2B" becomes "+", while a path ending in "%2" keeps those
        // two characters as they are.
        if (path[i] == '%' && i + 2 < path.size()) {
            plain += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            plain += path[i];
        }
    }
    return plain;
}

}  // namespace

StaticServer::StaticServer(std::filesystem::path folder, std::string headers)
    : folder_(std::move(folder)), headers_(std::move(headers)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        throw std::runtime_error("cannot make a socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then writes back into address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, since Serve uses the listener at once, and a throw above must leave no running
    // thread behind.
    thread_ = std::thread([this] { Serve(); });
}

StaticServer::~StaticServer() {
    stop_ = true;
    // The wait is short, as Serve looks at stop_ at least about every 100 ms when idle. Closing
    // the listener before the join would pull it from under the poll.
    thread_.join();
    ::close(listener_);
}

std::string StaticServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<StaticServer::Sent> StaticServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return sent_;
}

// One thread, every connection in one poll: a browser opens connections it may never use,
// which must not hold up the others.
void StaticServer::Serve() {
    std::map<int, std::string> clients;  // descriptor: what it sent so far
    while (!stop_) {
        // Rebuilt each round with the listener at index 0, so the clients start at 1.
        std::vector<pollfd> watched = {{listener_, POLLIN, 0}};
        for (const auto& [fd, _] : clients) {
            watched.push_back({fd, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 100) <= 0) {
            continue;
        }
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // Adds an empty request for the new descriptor, which is polled from the next
                // round on.
                clients[client];
            }
        }
        // Walks the watched list, not the map, so erasing a client inside the loop is harmless to
        // the iteration.
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0) {
                continue;
            }
            const int fd = watched[i].fd;
            char buffer[8192];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            std::string& request = clients[fd];
            if (n > 0) {
                request.append(buffer, static_cast<std::size_t>(n));
                // A request may arrive in pieces; the connection stays open until the blank line
                // that ends its headers.
                if (request.find("\r\n\r\n") == std::string::npos) {
                    continue;
                }
                Answer(fd, request);
            }
            ::close(fd);
            clients.erase(fd);
        }
    }
    for (const auto& [fd, _] : clients) {
        ::close(fd);
    }
}

void StaticServer::Answer(int client, const std::string& request) {
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method;
    std::string target;
    line >> method >> target;
    const std::string path = target.substr(0, target.find_first_of("?#"));
    Sent sent{path, 404, 0};
    std::string body = "not found\n";
    const std::string relative = Unescape(path).substr(path.empty() ? 0 : 1);
    // The leading slash is already dropped, so "/" gives "index.html" and "/room/" gives
    // "room/index.html".
    const std::filesystem::path file =
        folder_ / (relative.empty() || relative.back() == '/' ? relative + "index.html" : relative);
    // Tested after unescaping, so "%2E%2E" counts as ".." too and gets the 404.
    if (method == "GET" && relative.find("..") == std::string::npos &&
        std::filesystem::is_regular_file(file)) {
        std::ifstream in(file, std::ios::binary);
        body.assign(std::istreambuf_iterator<char>(in), {});
        sent.status = 200;
    }
    sent.bytes = static_cast<std::int64_t>(body.size());
    {
        // Noted before sending, so a test that has seen the answer in the browser also finds it in
        // Requests().
        const std::lock_guard lock(mutex_);
        sent_.push_back(sent);
    }
    SendAll(client,
            "HTTP/1.1 " + std::string(sent.status == 200 ? "200 OK" : "404 Not Found") +
                "\r\nContent-Type: " + (sent.status == 200 ? ContentType(file) : "text/plain") +
                "\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nCache-Control: no-store\r\nConnection: close\r\n" + headers_ + "\r\n" + body);
}
