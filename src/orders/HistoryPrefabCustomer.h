#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace narik {

class Text;

// One line of the driver app's ride history: who rode, what they wrote, the fare and the stars.
class HistoryPrefabCustomer : public Component {
  public:
    static constexpr int kStarCount = 5;

    int historyIndex = 0;  // the entry's index in the store
    Text* namaCustomer = nullptr;
    Text* reviewCustomer = nullptr;
    Text* hargaCustomer = nullptr;
    int ratingStarCustomer = 0;          // 1..5; 0 for an entry whose keys are missing
    std::vector<GameObject*> starImage;  // the five star images in order

    // Star k (0-based) shows when k < ratingStarCustomer.
    void UpdateStarImages();
    void SetRatingStarCustomer(int rating);

    void Start() override;

  private:
    Routine StarUpdate();
};

}  // namespace narik
