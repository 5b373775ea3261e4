#include "frontend/PageReport.h"

#include "frontend/Page.h"
#include "platform/Report.h"

namespace tb {

void PageReport::OnEnable() {
    Listen(Report::collecting, [](Object*, const EventArgs&) { Report::SetLevel("page", Page::lastShown); });
}

}  // namespace tb
