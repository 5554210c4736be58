#pragma once
// What the three mission text panels of the selection screen share: the objective of the chosen
// mission typed out on `TextArea`, the "MISSION n" heading and the picture of the equipped
// rifle. Each mode's panel (AnimatedText_campaign, _arcade, _brave) fills its own list with that
// mode's objectives when it is enabled, and does nothing for a mission button unless its mode is
// the current one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace veltrane {

class Text;

class SelectionMissionText : public Behaviour {
    VELTRANE_COMPONENT(SelectionMissionText, Behaviour)
public:
    static constexpr float character_wait = 0.025f;
    static constexpr const char* routine_name = "typewriterEffect";

    Ref<Text> TextArea;
    int stringIndex = 0; // the mission whose objective is shown
    int CharterIndex = 0;
    std::vector<Ref<SceneObject>> guns_img; // one picture per rifle
    Ref<SceneObject> mission_number;        // carries the heading text
    float waitTime = 0.025f;                // kept for the scene; the wait is fixed

    static void describe(TypeBuilder<SelectionMissionText>& t);

    void awake() override;
    void on_enable() override;
    // A mission button of this mode: val is the mission index.
    void mission_heading(int val);

protected:
    virtual int mode() const = 0;
    virtual void publish() = 0;
    // The mode's objectives, under the name each panel gives its list.
    std::vector<std::string> statements;

private:
    bool put_entry(int index);
    void type_text();
    void set_heading(SceneObject* heading, const std::string& text);
};

} // namespace veltrane
