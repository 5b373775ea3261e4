#pragma once
// A rival bike as the finish line sees it: a rival that crosses stops driving itself. The rival's
// controller (BIKE_AI) implements it.
namespace tb {

class RivalRide {
  public:
    virtual void StopDriving() = 0;

  protected:
    ~RivalRide() = default;
};

}  // namespace tb
