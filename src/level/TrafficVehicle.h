#pragma once
// A traffic vehicle as the level controller sees it: while the second-chance page is up, the
// vehicles it placed stop colliding, and they collide again a moment after the rider is back.
// The vehicle's controller (trafficCar) implements it.
namespace tb {

class TrafficVehicle {
  public:
    // Switches the solid body on or off; the close-call volumes stay as they are.
    virtual void EnableAndDisableCollider(bool enable) = 0;

  protected:
    ~TrafficVehicle() = default;
};

}  // namespace tb
