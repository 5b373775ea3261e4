#pragma once
#include "frontend/Page.h"

namespace tb {

// The panel of this page; its contents and buttons arrive with the front end.
class ResumePage : public Page {};

}  // namespace tb
