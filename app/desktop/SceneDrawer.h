#pragma once
// Gathers what the live scene shows into a DrawList: every enabled camera in depth order with
// the mesh renderers, effects and billboards of the layers it draws, posed by their animators;
// then the interface back to front with the target markers under any raised canvas, the
// advertising overlay and notices.
#include "app/desktop/DrawList.h"

#include <functional>
#include <string>

namespace veltrane::desktop {

class SceneDrawer {
public:
    // `measure` gives the pixel width of a text at a pixel size (for centring labels).
    explicit SceneDrawer(std::function<float(const std::string&, float)> measure)
        : measure_(std::move(measure)) {}
    DrawList gather(int width, int height) const;

private:
    void gather_views(DrawList& list, int width, int height) const;
    void gather_interface(DrawList& list, int width, int height) const;
    void gather_markers(DrawList& list) const;
    void gather_overlays(DrawList& list, int width, int height) const;
    std::function<float(const std::string&, float)> measure_;
};

} // namespace veltrane::desktop
