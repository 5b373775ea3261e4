/*
 * Activates a page and records its name; the card springs only if it was closed.
 */
#include "frontend/Page.h"

#include "frontend/PageKit.h"

namespace tb {

void Page::Show() {
    const bool wasOpen = isOpen();
    gameObject()->SetActive(true);
    lastShown = gameObject()->name();
    if (!wasOpen) pagekit::PopIn(popCard);
}

}  // namespace tb
