#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

class Engine;
class Text;

// Tells the player, once per episode, that progress is not reaching the save file: the file can
// only be read, or flushes are failing (a full disk). The store keeps every change and keeps trying;
// the banner shows for a few seconds at the top of the screen and goes, and comes back only when
// saving fails again after it had recovered. It lives across scenes and is made only when needed.
class SaveWarningBanner : public Component {
  public:
    static constexpr float kShowSeconds = 8.f;
    static constexpr std::string_view kReadOnlyText =
        "Progres tidak bisa disimpan: folder data hanya bisa dibaca. Permainan jalan terus, "
        "penyimpanan dicoba lagi.";
    static constexpr std::string_view kFailingText =
        "Gagal menyimpan progres (disk penuh?). Permainan jalan terus, penyimpanan dicoba lagi.";

    static inline SaveWarningBanner* instance = nullptr;

    GameObject* pita = nullptr;  // the band that is shown and hidden
    Text* pesanText = nullptr;

    // Watches the store at the end of every frame and brings the banner up when saving stops.
    static void Install(Engine& engine);

    void Show(std::string_view message);
    bool shown() const { return remaining_ > 0.f; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static SaveWarningBanner& Ensure(Engine& engine);
    float remaining_ = 0.f;
    SingleInstance claim_;
};

}  // namespace narik
