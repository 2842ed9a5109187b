#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"

namespace narik {

class HttpRequest;
class Text;

// Looks once at start-up for a newer release: downloads the version file and, when it names a version
// above the installed one, shows the update panel with the file's details and a button to the store.
class CheckVersion : public Component {
  public:
    GameObject* panelUpdate = nullptr;
    Text* textDetail = nullptr;
    // A version file is a few lines: anything slower or bigger is not one.
    HttpLimits limits{.connectTimeoutSeconds = 5.0, .totalTimeoutSeconds = 10.0, .maxBodyBytes = 64 * 1024};

    CheckVersion();
    ~CheckVersion() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The update panel's button: the store page, then the panel goes.
    void UpdateGame();

  private:
    Routine CheckVersionRoutine(std::string url);
    void ShowUpdate(const std::string& details);

    std::string linkgame;
    std::string jsonURL;
    std::string installedVersion_;
    std::unique_ptr<HttpRequest> request_;
};

}  // namespace narik
