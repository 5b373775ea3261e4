#pragma once
// The system's share sheet. On a phone it is the share intent (Android: an ACTION_SEND chooser
// with the title and the text); on the desktop there is no such sheet, so the text goes to the
// clipboard and the caller tells the player so.
#include <functional>
#include <string>

namespace tb {

class ShareSheet {
  public:
    enum class Result {
        Shown,   // the system's sheet is up; it tells the player what happened
        Copied,  // the text is on the clipboard
        Failed,  // neither: the reason is in the log
    };
    static Result Share(const std::string& title, const std::string& text);

    // Where shared texts go; the default uses the system's clipboard. Headless runs and tests
    // replace it.
    using Handler = std::function<Result(const std::string& title, const std::string& text)>;
    static void SetHandler(Handler handler);
    static void ResetHandler();
    static const std::string& lastText() { return last_; }

  private:
    static inline std::string last_;
};

}  // namespace tb
