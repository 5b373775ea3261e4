#include "frontend/PageReport.h"

#include "frontend/LevelCompletePage.h"
#include "level/Page.h"
#include "platform/Report.h"

namespace tb {

void PageReport::OnEnable() {
    Listen(Report::collecting, [](Object*, const EventArgs&) {
        Report::SetLevel("page", Page::lastShown);
        // Coins paid by the level-complete pages since launch, to set against the wallet.
        Report::SetLevel("TotalScore", int64_t{LevelCompletePage::TotalScore});
    });
}

}  // namespace tb
