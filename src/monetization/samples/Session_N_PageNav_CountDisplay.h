#pragma once
// A label with the session count or a page's navigation count, half a second after the start.
#include <string>

#include "monetization/AdEnums.h"
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}  // namespace ui

class Session_N_PageNav_CountDisplay : public Behaviour {
  public:
    ui::Text* CountTxt = nullptr;
    bool isSessionNavteCount = true;
    AdEnums::PageType pageType = AdEnums::PageType::Menu;

    void Start() override;
    void ShowCount();
    // The label's text from the store now.
    std::string CountText() const;

  protected:
    void DeclareOperations(OperationTable& table) override;
};

}  // namespace tb
