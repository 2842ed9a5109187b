/*
 * Builds numbered store keys by joining a stem and an index.
 */
#include "core/StoreKeys.h"

namespace narik::keys {

std::string Indexed(std::string_view stem, int index) { return std::string(stem) + std::to_string(index); }

}  // namespace narik::keys
