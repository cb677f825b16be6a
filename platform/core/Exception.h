#pragma once

#include <exception>
#include <string>

// Base of every error the suite raises: it carries one message text, exactly as it is
// shown to the user.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};
