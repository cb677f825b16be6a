/*
 * Starts Chromium behind two pipes and turns method calls into DevTools commands sent through
 * them. The constructor forks, gives the child its pipe ends as descriptors 3 and 4, attaches to a
 * new page and keeps that page's session id, which Command adds to what Call sends. One command
 * runs at a time: Command numbers the message, Send writes it, and Await reads until the answer
 * with that number arrives, dropping other messages on the way. Stop ends the process and closes
 * the pipes, both from the destructor and after a start that fails halfway.
 */
#include "HeadlessBrowser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// The limit for the answer to a single command. WaitUntil has a timeout of its own and may send
// many commands within it.
constexpr auto kAnswerTime = std::chrono::seconds(30);

struct KeyInfo {
    const char* key;
    const char* code;
    // Sent as both the Windows and the native virtual key code.
    int keyCode;
    const char* text;  // what the key types, or nullptr
};

// PressKey knows just these keys and throws for others, so a test that needs a new key adds its
// row here.
constexpr KeyInfo kKeys[] = {
    {"Tab", "Tab", 9, nullptr},
    {"Enter", "Enter", 13, "\r"},
    {" ", "Space", 32, " "},
    {"ArrowLeft", "ArrowLeft", 37, nullptr},
    {"ArrowUp", "ArrowUp", 38, nullptr},
    {"ArrowRight", "ArrowRight", 39, nullptr},
    {"ArrowDown", "ArrowDown", 40, nullptr},
    {"Home", "Home", 36, nullptr},
    {"End", "End", 35, nullptr},
    {"Escape", "Escape", 27, nullptr},
};

std::string BrowserProgram() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (::access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    throw std::runtime_error("chromium is not installed (scripts/install-deps.sh installs it)");
}

}  // namespace

HeadlessBrowser::HeadlessBrowser(const std::string& profileFolder, int width, int height) {
    std::filesystem::create_directories(profileFolder);
    int commands[2];
    int answers[2];
    // Close-on-exec keeps the original four ends out of the browser. Otherwise it would hold a
    // write end of its own command pipe and never see that pipe end when the test closes its side.
    if (::pipe2(commands, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    const std::string program = BrowserProgram();
    const std::vector<std::string> arguments = {
        program,
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--force-color-profile=srgb",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profileFolder,
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-extensions",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--mute-audio",
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
        "about:blank",
    };
    log_ = profileFolder + "/browser.log";
    const std::string& log = log_;
    pid_ = ::fork();
    if (pid_ == 0) {
        // In the child only async-signal-safe calls until exec.
        ::setpgid(0, 0);
        // Should the test itself be killed (a time limit), the browser goes with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Truncated at each start, so LogTail shows this run alone. Standard output and standard
        // error both go to it.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDONLY);
        // Moved above 4 first: dup2 onto the descriptor itself would keep its close-on-exec.
        const int in = ::fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
        const int back = ::fcntl(answers[1], F_DUPFD_CLOEXEC, 10);
        // The copies dup2 makes do not carry close-on-exec, so descriptors 0 to 4 survive the
        // exec. A failure leaves by _exit, which does not flush stdio buffers copied from the
        // parent.
        if (out < 0 || null < 0 || in < 0 || back < 0 || ::dup2(null, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::dup2(in, 3) < 0 || ::dup2(back, 4) < 0) {
            ::_exit(127);
        }
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    // The child's ends are closed in this process by now. Were answers[1] still open here, read()
    // would never report end of file after the browser's death, and Await would wait out its whole
    // time.
    toBrowser_ = commands[1];
    fromBrowser_ = answers[0];
    // A constructor that throws gets no destructor call, so the pipes are closed by hand here and
    // through Stop() in the catch below.
    if (pid_ < 0) {
        ::close(toBrowser_);
        ::close(fromBrowser_);
        throw std::runtime_error("cannot start chromium");
    }
    ::setpgid(pid_, pid_);  // also from here, so that the group exists before any kill
    ::signal(SIGPIPE, SIG_IGN);
    try {
        // There is no session yet, so the first two commands go to the browser itself. With
        // flatten, page commands then share this pipe and are told apart by their sessionId.
        const json target = Command("Target.createTarget", {{"url", "about:blank"}}, false);
        const json attached =
            Command("Target.attachToTarget",
                    {{"targetId", target.at("targetId")}, {"flatten", true}}, false);
        session_ = attached.at("sessionId").get<std::string>();
        Resize(width, height);
        Call("Page.enable");
        Call("Runtime.enable");
    } catch (...) {
        Stop();
        throw;
    }
}

HeadlessBrowser::~HeadlessBrowser() {
    Stop();
}

// The negative pid addresses the whole process group, the plain one the browser alone in case the
// group was not made. waitpid then reaps it, so no zombie is left.
void HeadlessBrowser::Stop() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Once reaped, the number may be given to another process, which a second Stop() must not
        // kill.
        pid_ = -1;
    }
    if (toBrowser_ >= 0) {
        ::close(toBrowser_);
        toBrowser_ = -1;
    }
    if (fromBrowser_ >= 0) {
        ::close(fromBrowser_);
        fromBrowser_ = -1;
    }
}

void HeadlessBrowser::Send(const json& message) {
    std::string bytes = message.dump();
    bytes.push_back('\0');
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(toBrowser_, bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The constructor ignores SIGPIPE, so writing to a browser that has gone fails here with
        // EPIPE instead of ending the test process.
        if (n <= 0) {
            throw std::runtime_error("chromium stopped reading its commands");
        }
        // A pipe may take only part of a long message; the loop goes on with the rest.
        sent += static_cast<std::size_t>(n);
    }
}

std::string HeadlessBrowser::LogTail() const {
    std::ifstream in(log_);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Of a 5000-byte log the last 3000 bytes are returned. A log that cannot be opened gives an
    // empty string.
    return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

json HeadlessBrowser::Await(int id, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::size_t end;
        // Messages already buffered are used up before the pipe is read again. A part without its
        // NUL stays in received_, for the next read or even the next call.
        while ((end = received_.find('\0')) != std::string::npos) {
            json message = json::parse(received_.substr(0, end));
            received_.erase(0, end + 1);
            // Events carry no id, and a late answer to a command that timed out carries an older
            // one. Both are dropped.
            if (message.contains("id") && message["id"] == id) {
                if (message.contains("error")) {
                    throw std::runtime_error("chromium: " + message["error"].dump());
                }
                return message.value("result", json::object());
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error("chromium did not answer in time");
        }
        pollfd p{fromBrowser_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // When poll runs out of time, the check above finds nothing left and throws.
        if (ready <= 0) {
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero is end of file: nobody holds the browser's end of the pipe any more.
        if (n <= 0) {
            throw std::runtime_error("chromium ended; its last words:\n" + LogTail());
        }
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

json HeadlessBrowser::Command(const std::string& method, const json& params, bool toPage) {
    const int id = nextId_++;
    // The default params of Call and CallBrowser are a null value, which is sent as an empty
    // object.
    json message = {
        {"id", id}, {"method", method}, {"params", params.is_null() ? json::object() : params}};
    if (toPage) {
        message["sessionId"] = session_;
    }
    Send(message);
    return Await(id, kAnswerTime);
}

json HeadlessBrowser::Call(const std::string& method, const json& params) {
    return Command(method, params, true);
}

json HeadlessBrowser::CallBrowser(const std::string& method, const json& params) {
    return Command(method, params, false);
}

json HeadlessBrowser::Evaluate(const std::string& expression) {
    const json answer =
        Call("Runtime.evaluate",
             {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
    // A script that throws still gets an ordinary protocol answer, so Await does not notice it and
    // the exception is looked for here.
    if (answer.contains("exceptionDetails")) {
        const json& details = answer["exceptionDetails"];
        const std::string text = details.contains("exception")
                                     ? details["exception"].value("description", details.dump())
                                     : details.dump();
        throw std::runtime_error("the page threw: " + text + "\n in: " + expression);
    }
    // A script that yields undefined has no value in its answer and returns null.
    return answer.at("result").value("value", json());
}

void HeadlessBrowser::WaitUntil(const std::string& expression, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string lastError;
    for (;;) {
        try {
            // Boolean() lets any truthy value count, such as a found element. The brackets mean
            // that expression must be a single expression, not statements.
            if (Evaluate("Boolean(" + expression + ")") == true) {
                return;
            }
        } catch (const std::runtime_error& e) {
            lastError = e.what();  // the page may be between two documents
        }
        // Checked after an attempt, so the expression is tried at least once, even with a timeout
        // of zero.
        if (Clock::now() > deadline) {
            throw std::runtime_error("waited in vain for: " + expression +
                                     (lastError.empty() ? "" : "\nlast error: " + lastError));
        }
        ::usleep(50 * 1000);
    }
}

void HeadlessBrowser::Open(const std::string& address) {
    Call("Page.navigate", {{"url", address}});
}

void HeadlessBrowser::Resize(int width, int height) {
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}});
}

void HeadlessBrowser::PressKey(const std::string& key, bool shift) {
    for (const KeyInfo& k : kKeys) {
        if (key != k.key) {
            continue;
        }
        // A key that types something is sent as keyDown with its text; the others go as
        // rawKeyDown, which produces no character. Modifier 8 is Shift in the protocol.
        json down = {{"type", k.text != nullptr ? "keyDown" : "rawKeyDown"},
                     {"key", k.key},
                     {"code", k.code},
                     {"windowsVirtualKeyCode", k.keyCode},
                     {"nativeVirtualKeyCode", k.keyCode},
                     {"modifiers", shift ? 8 : 0}};
        if (k.text != nullptr) {
            down["text"] = k.text;
            down["unmodifiedText"] = k.text;
        }
        Call("Input.dispatchKeyEvent", down);
        json up = down;
        up["type"] = "keyUp";
        // Text belongs to the press alone, so the release is the same event without it.
        up.erase("text");
        up.erase("unmodifiedText");
        Call("Input.dispatchKeyEvent", up);
        return;
    }
    throw std::runtime_error("the test knows no key " + key);
}

void HeadlessBrowser::MouseButton(double x, double y, bool down) {
    // buttons is the state after the event: 1 while the left button is held, 0 once it is
    // released.
    Call("Input.dispatchMouseEvent", {{"type", down ? "mousePressed" : "mouseReleased"},
                                      {"x", x},
                                      {"y", y},
                                      {"button", "left"},
                                      {"buttons", down ? 1 : 0},
                                      {"clickCount", 1}});
}

void HeadlessBrowser::Click(double x, double y) {
    // The pointer is moved there first, so the page sees it arrive before the button goes down.
    Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    MouseButton(x, y, true);
    MouseButton(x, y, false);
}
