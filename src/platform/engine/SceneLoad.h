#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace narik {

class Engine;

// Handed to a scene's background preparation (on a worker thread) so it can say how far it got.
// The loading screen reads the progress from the main thread.
class ScenePreparation {
  public:
    ScenePreparation();
    ~ScenePreparation();
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

    // The share of the whole preparation done so far, 0..1; progress never goes back.
    void Report(float fraction);
    // A long step that counts its own 0..1 (the navigation build) fills the share from the
    // current progress up to `upTo`: pass the returned counter to it.
    std::atomic<float>& Section(float upTo);
    float progress() const;

  private:
    mutable std::mutex mutex_;
    float done_ = 0.f;
    float sectionEnd_ = 0.f;
    std::unique_ptr<std::atomic<float>> section_;
};

// A scene load started with Engine::LoadSceneAsync. Its progress runs to 0.9 while the scene is
// prepared in the background and becomes 1 once the new scene is active.
class SceneLoadOperation {
  public:
    static constexpr float kPreparedProgress = 0.9f;

    explicit SceneLoadOperation(std::string sceneName);
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    const std::string& sceneName() const { return sceneName_; }
    float progress() const;
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The preparation threw: the old scene stays and the load counts as done.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Real seconds spent in the background and in building the objects on the main thread.
    double preparationSeconds() const { return preparationSeconds_.load(); }
    double activationSeconds() const { return activationSeconds_; }

  private:
    friend class Engine;
    // Runs `prepare` on a worker thread; with no preparation the load is ready at once.
    void StartPreparation(std::function<std::any(ScenePreparation&)> prepare);
    bool prepared() const { return prepared_.load(std::memory_order_acquire); }
    void JoinWorker();
    void MarkDone(bool failed, double activationSeconds);

    std::string sceneName_;
    ScenePreparation preparation_;
    std::any payload_;
    std::thread worker_;
    std::atomic<bool> hasPreparation_{false};
    std::atomic<bool> prepared_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::atomic<double> preparationSeconds_{0.0};
    double activationSeconds_ = 0.0;
};

}  // namespace narik
