#pragma once
// The framework's pop-ups and panels as this game lays them out: the menu advertisement, the
// exit prompt and the share invitation over every scene (built with the first scene), the
// more-games card on the title page and the follow-us button on the settings page.
namespace tb {

class GameObject;
class Transform;

// On their own canvases that survive scene loads; also adds the share handler and the reminder
// scheduler to the controller's object.
void BuildFrameworkPopups(GameObject* controller);
// The more-games card, right of the title page's buttons.
void BuildMoreGamesPanel(Transform* menuPage);
// The follow-us button in the settings page's top-left corner.
void BuildSocialPanel(Transform* settingsPage);

}  // namespace tb
