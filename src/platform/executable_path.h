// The file of the running program, for finding what was installed beside it.
#pragma once

#include <string>

namespace vandrel {

// The absolute path of the running executable (Linux: /proc/self/exe);
// empty when the system does not say.
std::string ExecutablePath();

}  // namespace vandrel
