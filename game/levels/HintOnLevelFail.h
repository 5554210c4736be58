#pragma once
// The hint button of the failure screen: opens a help page for the mission just lost. Each
// list entry, one per mission index of its mode, names a link of settings/links.json; no
// address is held here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class HintOnLevelFail : public Behaviour {
    VELTRANE_COMPONENT(HintOnLevelFail, Behaviour)
public:
    std::vector<std::string> URL;        // campaign, by `level_num`
    std::vector<std::string> url_arcade; // by `level_num_arcade`
    std::vector<std::string> url_brave;  // by `level_num_brave`
    Ref<SceneObject> HintButton;

    static void describe(TypeBuilder<HintOnLevelFail>& t);

    // Bound to the hint button. A mission without an entry opens nothing.
    void OpenHint();
    // The link setting of the current mission of the current mode; null when it has none.
    const std::string* hint_link() const;
};

} // namespace veltrane
