#pragma once

#include "platform/engine/Component.h"
#include "platform/net/CloudDatabase.h"
#include "shell/DataFeedback.h"

namespace narik {

class InputField;
class PopUpMessage;

// The feedback form: a name and a suggestion, sent as one new record to the cloud database.
class PopUpFeedback : public Component {
  public:
    DataFeedback dataFeedback;
    PopUpMessage* popUpMessage = nullptr;
    InputField* inputName = nullptr;
    InputField* inputFeedback = nullptr;

    void Awake() override;
    // The send button.
    void SubmitFeedback();

  private:
    void ShowMessage(const std::string& title, const std::string& desc);
    bool InternetReachable() const;

    DatabaseReference dbRef;
};

}  // namespace narik
