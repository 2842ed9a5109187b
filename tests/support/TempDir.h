#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace narik::test {

// A fresh directory under the system's temp directory, removed with everything in it.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "narik") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace narik::test
