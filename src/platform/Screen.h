#pragma once
// The size of the drawing surface in pixels; the window keeps it current.
namespace tb {
class Screen {
  public:
    static int width() { return w_; }
    static int height() { return h_; }
    static void SetSize(int w, int h) {
        w_ = w > 0 ? w : 1;
        h_ = h > 0 ? h : 1;
    }

  private:
    static inline int w_ = 1280, h_ = 720;
};
}  // namespace tb
