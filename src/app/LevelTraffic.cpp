#include "app/LevelContent.h"

#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Meshes.h"
#include "rivals/trafficCar.h"

namespace tb::level {

std::vector<Prefab> TrafficTemplates() {
    struct Kind {
        models::Vehicle vehicle;
        int paint;
        float speed;
    };
    const std::array<Kind, 11> kinds = {{{models::Vehicle::Car, 0, 45},
                                         {models::Vehicle::Car, 0, 48},
                                         {models::Vehicle::Car, 1, 52},
                                         {models::Vehicle::Car, 2, 42},
                                         {models::Vehicle::Car, 3, 55},
                                         {models::Vehicle::Van, 4, 40},
                                         {models::Vehicle::Van, 5, 44},
                                         {models::Vehicle::Bus, 6, 34},
                                         {models::Vehicle::Bus, 7, 36},
                                         {models::Vehicle::Truck, 8, 30},
                                         {models::Vehicle::Truck, 9, 33}}};
    std::vector<Prefab> out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Kind k = kinds[i];
        out.emplace_back("Traffic" + std::to_string(i), [k](GameObject& root) {
            root.setTag("trafficCar");
            GameObject* body = models::BuildVehicle(k.vehicle, k.paint, root.transform());
            Vector3 center, size;
            LocalBounds(root, center, size);
            auto* box = root.AddComponent<BoxCollider>();
            box->setCenter(center);
            box->setSize(size);
            root.AddComponent<trafficCar>();
            auto* drive = root.AddComponent<DriveStraight>();
            drive->speed = k.speed;
            for (Transform* t : body->transform()->children())
                if (t->name().find("Wheel") != std::string::npos) drive->wheels.push_back(t);
        });
    }
    return out;
}

}  // namespace tb::level
