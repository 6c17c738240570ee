// The one error type of the system: a message meant for the user. Whatever
// raises it, the program shows the message and carries on from the state
// reached before the error.
#pragma once

#include <stdexcept>
#include <string>

namespace vandrel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vandrel
