#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace narik {

namespace {

// The diagnostic log is the one process-wide sink every subsystem writes to, from the main thread and
// from worker threads alike, so it is a single instance by nature: the spdlog logger and the list of
// live captures sit here behind one mutex instead of being threaded through every constructor.
struct LogSink {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;

    LogSink()
        : logger(std::make_shared<spdlog::logger>("narik",
                                                  std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

// A diagnostic is one line; a stray newline from a caller would split it on the console.
std::string SingleLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::string line = SingleLine(text);
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.logger->log(ToSpdlog(level), "{}", line);
    for (LogCapture* capture : sink.captures) capture->Record(level, line);
}

LogCapture::LogCapture() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    std::erase(sink.captures, this);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(substring) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

}  // namespace narik
