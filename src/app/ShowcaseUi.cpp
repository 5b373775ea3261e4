#include "app/ShowcaseUi.h"

namespace tb {
void BuildShowcaseUiPage() {}
}  // namespace tb
