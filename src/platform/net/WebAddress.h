#pragma once

#include <string_view>

namespace narik {

// True for an absolute http or https address with a host and nothing a shell, a terminal or a log
// line could misread: no white space, no control characters, no quotes or backslashes.
bool IsWebAddress(std::string_view address);

}  // namespace narik
