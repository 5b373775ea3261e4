#include "app/LevelContent.h"

#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Meshes.h"

namespace tb::level {

std::vector<Prefab> RivalTemplates() {
    auto make = [](const std::string& name, int paint, int outfit, float speed) {
        return Prefab(name, [paint, outfit, speed](GameObject& root) {
            root.setTag("EnemyBiker");
            GameObject* bike = models::BuildBikeWithRider(paint, outfit, root.transform());
            bike->transform()->setLocalPosition({0, 0, 0});
            Vector3 center, size;
            LocalBounds(root, center, size);
            auto* box = root.AddComponent<BoxCollider>();
            box->setCenter(center);
            box->setSize({size.x + 1.f, size.y, size.z});
            auto* drive = root.AddComponent<DriveStraight>();
            drive->speed = speed;
            if (Transform* lean = bike->transform()->FindDeep("BikeChild")) {
                for (const char* w : {"FrontWheel", "RearWheel"})
                    if (Transform* t = lean->FindDeep(w)) drive->wheels.push_back(t);
            }
        });
    };
    return {make("RivalBiker_A", 3, 2, 80.f), make("RivalBiker_B", 6, 5, 118.f)};
}

}  // namespace tb::level
