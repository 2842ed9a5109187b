#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace narik::bench {

// A fresh folder under the system's temporary one for a benchmark's files, removed with everything
// in it when the benchmark is done.
class BenchDir {
  public:
    explicit BenchDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::filesystem::path path;
};

}  // namespace narik::bench
