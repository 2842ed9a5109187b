/*
 * Runs a scene's preparation on a worker thread while its progress is polled from outside. The
 * worker reports through ScenePreparation, guarded by a mutex, and SceneLoadOperation scales that
 * to 0.9 until MarkDone makes it 1. Results cross threads through release stores on atomic flags,
 * so plain fields must be written before the flag that announces them.
 */
#include "platform/engine/SceneLoad.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/engine/Log.h"

namespace narik {

ScenePreparation::ScenePreparation() = default;
ScenePreparation::~ScenePreparation() = default;

void ScenePreparation::Report(float fraction) {
    std::lock_guard lock(mutex_);
    float f = std::clamp(fraction, 0.f, 1.f);
    // With done_ at 0.2, sectionEnd_ at 0.6 and the counter at 0.5, done_ becomes 0.4, and a
    // fraction of 0.3 then changes nothing. The counter handed out by Section dies here, so its
    // user must have finished with it.
    if (section_) {
        // Closing a section keeps what it counted.
        done_ += (sectionEnd_ - done_) * std::clamp(section_->load(), 0.f, 1.f);
        section_.reset();
    }
    done_ = std::max(done_, f);
    sectionEnd_ = done_;
}

std::atomic<float>& ScenePreparation::Section(float upTo) {
    // Must come before the lock, since Report takes the same non-recursive mutex.
    Report(0.f);  // closes a section still open
    std::lock_guard lock(mutex_);
    sectionEnd_ = std::max(done_, std::clamp(upTo, 0.f, 1.f));
    section_ = std::make_unique<std::atomic<float>>(0.f);
    return *section_;
}

float ScenePreparation::progress() const {
    std::lock_guard lock(mutex_);
    if (!section_) return done_;
    return done_ + (sectionEnd_ - done_) * std::clamp(section_->load(std::memory_order_relaxed), 0.f, 1.f);
}

SceneLoadOperation::SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

// The worker uses this object's members, so it must end before they are destroyed.
SceneLoadOperation::~SceneLoadOperation() { JoinWorker(); }

float SceneLoadOperation::progress() const {
    if (isDone()) return 1.f;
    if (prepared() || !hasPreparation_.load()) return kPreparedProgress;
    return kPreparedProgress * preparation_.progress();
}

void SceneLoadOperation::StartPreparation(std::function<std::any(ScenePreparation&)> prepare) {
    if (!prepare) {
        prepared_.store(true, std::memory_order_release);
        return;
    }
    hasPreparation_.store(true);
    worker_ = std::thread([this, prepare = std::move(prepare)] {
        auto start = std::chrono::steady_clock::now();
        try {
            payload_ = prepare(preparation_);
        } catch (const std::exception& e) {
            Log::Error("Preparing scene \"" + sceneName_ + "\" failed: " + e.what());
            failed_.store(true, std::memory_order_release);
        } catch (...) {
            Log::Error("Preparing scene \"" + sceneName_ + "\" failed");
            failed_.store(true, std::memory_order_release);
        }
        preparationSeconds_.store(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Set last, also after a failure, so whoever sees it can read payload_, which stays empty
        // if prepare threw.
        prepared_.store(true, std::memory_order_release);
    });
}

void SceneLoadOperation::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void SceneLoadOperation::MarkDone(bool failed, double activationSeconds) {
    if (failed) failed_.store(true, std::memory_order_release);
    activationSeconds_ = activationSeconds;
    done_.store(true, std::memory_order_release);
}

}  // namespace narik
