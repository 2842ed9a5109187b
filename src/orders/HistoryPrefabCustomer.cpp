#include "orders/HistoryPrefabCustomer.h"

#include "platform/engine/GameObject.h"

namespace narik {

void HistoryPrefabCustomer::UpdateStarImages() {
    for (std::size_t k = 0; k < starImage.size(); ++k)
        if (starImage[k]) starImage[k]->SetActive(static_cast<int>(k) < ratingStarCustomer);
}

void HistoryPrefabCustomer::SetRatingStarCustomer(int rating) {
    ratingStarCustomer = rating;
    UpdateStarImages();
}

void HistoryPrefabCustomer::Start() { StartRoutine("StarUpdate", StarUpdate()); }

Routine HistoryPrefabCustomer::StarUpdate() {
    // A line made and filled in the same frame shows its stars once more when it first draws.
    UpdateStarImages();
    co_await WaitSeconds(1.0);
}

}  // namespace narik
