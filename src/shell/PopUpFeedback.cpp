/*
 * Reads a name and a suggestion from two input fields, pushes them as one JSON record below the
 * database's root reference and answers with a pop-up. Awake fetches that reference, so it has to
 * run before a send.
 */
#include "shell/PopUpFeedback.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/NetworkReachability.h"
#include "platform/ui/InputField.h"
#include "shell/PopUpMessage.h"

namespace narik {

void PopUpFeedback::Awake() {
    if (CloudDatabase* database = engine().service<CloudDatabase>())
        dbRef = database->RootReference();
    else
        Log::Warning("No cloud database on this device: feedback cannot be sent");
}

void PopUpFeedback::SubmitFeedback() {
    dataFeedback.name = inputName ? inputName->text() : std::string();
    dataFeedback.feedback = inputFeedback ? inputFeedback->text() : std::string();
    // An unbound field reads as an empty string, so it stops the send as a blank one does. The
    // typed text stays in the fields for another try.
    if (dataFeedback.name.empty() || dataFeedback.feedback.empty()) {
        ShowMessage("Data Kosong!", "Masukan nama dan saran, jangan kosong ya.");
        return;
    }
    // Handed over and not awaited: the client keeps it until the server has it.
    dbRef.Push().SetRawJsonValueAsync(dataFeedback.ToJson());
    if (inputName) inputName->SetText("");
    if (inputFeedback) inputFeedback->SetText("");
    // The message follows reachability alone, not the outcome of the write, which has already been
    // handed over by now.
    if (InternetReachable())
        ShowMessage("Saran Terkirim", "Terima kasih yaa buat sarannya, Nanti akan kami update lagi gamenya");
    else
        ShowMessage("Terjadi Kesalahan", "Harap Aktifkan Data Internet");
}

bool PopUpFeedback::InternetReachable() const {
    const NetworkReachability* reachability = engine().service<NetworkReachability>();
    // A missing reachability service counts as offline.
    return reachability && reachability->IsReachable();
}

void PopUpFeedback::ShowMessage(const std::string& title, const std::string& desc) {
    if (popUpMessage) popUpMessage->ShowMessage(title, desc);
}

}  // namespace narik
