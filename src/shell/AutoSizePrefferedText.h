#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class RectTransform;
class Text;
class Transform;

// Grows a box, or an object's scale, with the text it carries: speech bubbles, labels and panels that
// fit whatever they are given to say.
class AutoSizePrefferedText : public Component {
  public:
    enum class TransformType : std::int32_t { rectTransform = 0, transform = 1 };
    enum class AutoSizedRect : std::int32_t { width = 0, height = 1, both = 2 };

    TransformType transformType = TransformType::rectTransform;
    Text* prefferedText = nullptr;
    RectTransform* autoSizedRectTf = nullptr;
    float widthOffset = 0.f;
    float heightOffset = 0.f;
    Transform* scalableTransform = nullptr;
    float widthScaleFactor = 1.f;
    float heightScaleFactor = 1.f;
    float idealScale = 0.8f;
    AutoSizedRect chooseAutoSized = AutoSizedRect::width;

    void Start() override;
    // Sets the text and fits the box or the scale to it.
    void ChangeText(const std::string& newText);

    // The fitted box size and local scale for a text of the given preferred size, from the current
    // ones (what ChangeText applies).
    Vec2 FittedBoxSize(Vec2 current, float preferredWidth, float preferredHeight) const;
    Vec3 FittedScale(Vec3 current, float preferredWidth, float preferredHeight) const;

  private:
    void FitBox(float preferredWidth, float preferredHeight);
    void FitScale(float preferredWidth, float preferredHeight);
    bool FollowsWidth() const {
        return chooseAutoSized == AutoSizedRect::width || chooseAutoSized == AutoSizedRect::both;
    }
    bool FollowsHeight() const {
        return chooseAutoSized == AutoSizedRect::height || chooseAutoSized == AutoSizedRect::both;
    }
};

}  // namespace narik
