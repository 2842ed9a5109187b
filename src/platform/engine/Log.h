#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace narik {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform's diagnostic log: single lines at info, warning or error level. Nothing here is ever
// shown to the player. Safe to call from any thread (the nav mesh tiles are built on workers).
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
};

// While alive, records every line written to the log (from any thread) so a test can assert on the
// diagnostics; lines still go to the console too. Captures may nest: each sees every line written
// during its own lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view substring) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend class Log;
    void Record(LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace narik
