#pragma once

#include <string>

namespace narik::glshaders {

// Compiles and links a vertex and a fragment shader (each given WithVersion and `defines`) into a
// program; 0 with the driver's message in `error` when either fails. Needs a current context.
unsigned Link(const char* vertex, const char* fragment, bool gles, std::string& error,
              const std::string& defines = {});

}  // namespace narik::glshaders
